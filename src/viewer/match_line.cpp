/*
 * Searches one line for a pattern, under the options the Find dialog sets. MatchLine goes through
 * the occurrences from left to right and, for whole words, asks StandsAlone about each until one
 * passes or none is left.
 */
#include <algorithm>
#include <string_view>

#include "viewer/find_options.h"

namespace {

// Only the letters a to z change; every other byte compares as it is.
char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool StandsAlone(std::string_view line, std::size_t at, std::size_t length) {
  const bool open_before = at == 0 || !IsWordCharacter(line[at - 1]);
  // The end test comes first because line[at + length] would otherwise read past the line.
  const bool open_after = at + length == line.size() || !IsWordCharacter(line[at + length]);
  return open_before && open_after;
}

}  // namespace

bool MatchLine(std::string_view pattern, std::string_view line, uint16_t options) {
  if (pattern.empty() || line.empty()) return false;
  const bool case_sensitive = (options & foCaseSensitive) != 0;
  const auto same = [case_sensitive](char a, char b) {
    return case_sensitive ? a == b : UpperAscii(a) == UpperAscii(b);
  };
  for (auto from = line.begin();; ++from) {
    const auto found = std::search(from, line.end(), pattern.begin(), pattern.end(), same);
    if (found == line.end()) return false;
    const auto at = static_cast<std::size_t>(found - line.begin());
    if ((options & foWholeWords) == 0 || StandsAlone(line, at, pattern.size())) return true;
    // A rejected match resumes one character further on, by the loop's increment. For the whole
    // word "cat" in "concat cat", the match at 3 fails because "n" precedes it; the search goes on
    // from 4 and accepts the one at 7.
    from = found;
  }
}
