/*
 * Matches names in one loop that remembers only the latest "*", then tries names without a dot
 * again with a closing ".*" cut off.
 */
#include "platform/dialogs/file_wildcard.h"

bool IsWild(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

namespace {

bool Glob(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // The latest star takes one more character and the rest is tried again: "*ab" on "aab" fails
      // at the second "a", then matches from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  constexpr std::string_view kAnyExtension = ".*";
  if (pattern.size() >= kAnyExtension.size() && pattern.ends_with(kAnyExtension) &&
      name.find('.') == std::string_view::npos) {
    // "read*.*" fails on "readme" for want of a dot, so "read*" is tried.
    return Glob(pattern.substr(0, pattern.size() - kAnyExtension.size()), name);
  }
  return false;
}
