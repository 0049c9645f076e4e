#include "host/terminal/terminal_traits.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace host {

namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

std::string Get(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr ? value : "";
}

// The character encoding in force: LC_ALL over LC_CTYPE over LANG, as the C library decides.
bool LocaleIsUtf8(const EnvironmentLookup& environment) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const std::string value = Lowered(Get(environment, name));
    // The first variable that is not empty decides, even when its answer is no: LC_ALL=C with
    // LANG=en_US.UTF-8 gives false.
    if (value.empty()) continue;
    return value.find("utf-8") != std::string::npos || value.find("utf8") != std::string::npos;
  }
  return false;
}

// Terminal types that show no colour at all.
bool TermHasNoColour(const std::string& term) {
  return term.empty() || term == "dumb" || term.find("-mono") != std::string::npos ||
         term.starts_with("vt1") || term.starts_with("vt2");
}

ColourDepth DepthFrom(const EnvironmentLookup& environment) {
  // NO_COLOR comes first and wins over COLORTERM; whatever non-empty value it has counts, even
  // "0".
  if (!Get(environment, "NO_COLOR").empty()) return ColourDepth::kNone;
  if (TermHasNoColour(Get(environment, "TERM"))) return ColourDepth::kNone;
  const std::string colour_term = Lowered(Get(environment, "COLORTERM"));
  if (colour_term == "truecolor" || colour_term == "24bit") return ColourDepth::kTrueColour;
  return ColourDepth::kAnsi16;
}

// /dev/ttyN is virtual console N, whose screen /dev/vcsaN holds.
std::string ConsoleDeviceFor(const std::string& terminal_name) {
  constexpr std::string_view kPrefix = "/dev/tty";
  // "/dev/tty3" gives "/dev/vcsa3"; "/dev/pts/3" fails the prefix, "/dev/tty" has no number and
  // "/dev/ttyS0" has a letter in it, so these give an empty string.
  if (!terminal_name.starts_with(kPrefix)) return "";
  const std::string number = terminal_name.substr(kPrefix.size());
  if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) return "";
  return "/dev/vcsa" + number;
}

// kitty names itself in TERM and in the environment of its programs, VTE in VTE_VERSION
// (major * 10000 + minor * 100 + micro).
bool DrawsLegacySymbols(const EnvironmentLookup& environment) {
  constexpr long kVteDrawingThem = 7000;
  if (Get(environment, "TERM") == "xterm-kitty" || !Get(environment, "KITTY_WINDOW_ID").empty()) {
    return true;
  }
  const std::string vte = Get(environment, "VTE_VERSION");
  // Version 0.70.0 reads as 7000 and passes, 0.68.2 as 6802 and does not; strtol gives 0 for text
  // that is no number, which also fails.
  return !vte.empty() && std::strtol(vte.c_str(), nullptr, 10) >= kVteDrawingThem;
}

// tmux draws its pane itself, whatever terminal it runs in, so it comes first; kitty's programs
// may run inside it with KITTY_WINDOW_ID set. xterm names itself in XTERM_VERSION.
bool MovedInCellsTakePen(const EnvironmentLookup& environment) {
  if (!Get(environment, "TMUX").empty() || Get(environment, "TERM") == "linux") return true;
  if (Get(environment, "TERM") == "xterm-kitty" || !Get(environment, "KITTY_WINDOW_ID").empty()) {
    return false;
  }
  return !Get(environment, "XTERM_VERSION").empty() || !Get(environment, "VTE_VERSION").empty();
}

}  // namespace

bool TermCanShowAScreen(const char* term) {
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

TerminalTraits TraitsFromEnvironment(const EnvironmentLookup& environment,
                                     const std::string& terminal_name) {
  TerminalTraits traits;
  traits.colour_depth = DepthFrom(environment);
  const std::string term = Get(environment, "TERM");
  traits.linux_console = term == "linux";
  traits.draws_legacy_symbols = DrawsLegacySymbols(environment);
  traits.moved_in_cells_take_pen = MovedInCellsTakePen(environment);
  const bool utf8 = LocaleIsUtf8(environment);
  traits.shows_redefined_glyphs = utf8 && !traits.linux_console;
  if (!utf8) {
    traits.charset = traits.linux_console ? TerminalCharset::kAscii : TerminalCharset::kDecGraphics;
  }
  if (!Get(environment, "TMUX").empty()) traits.tmux_pane = Get(environment, "TMUX_PANE");
  traits.console_device = ConsoleDeviceFor(terminal_name);
  return traits;
}

}  // namespace host
