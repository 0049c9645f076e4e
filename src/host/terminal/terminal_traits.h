#pragma once

#include <functional>
#include <string>

#include "host/terminal/colour.h"
#include "host/terminal/cp437.h"

namespace host {

// What the host learns about its terminal from the environment before it writes anything.
struct TerminalTraits {
  ColourDepth colour_depth = ColourDepth::kAnsi16;
  // A UTF-8 terminal emulator draws the Unicode renderings of redefined glyph shapes; the
  // Linux console (its font has no such characters) and a terminal in another encoding do not.
  bool shows_redefined_glyphs = false;
  // The terminal draws the symbols for legacy computing itself, whatever its font: kitty, and
  // the VTE widget from 0.70 on.
  bool draws_legacy_symbols = false;
  // What the terminal can be sent: UTF-8 in a UTF-8 locale; otherwise 7-bit characters, with
  // DEC special graphics for lines except on the Linux console, whose UTF-8 mode ignores the
  // designation of that set.
  TerminalCharset charset = TerminalCharset::kUtf8;
  bool linux_console = false;  // TERM=linux: the Linux virtual console's own sequences
  // The cells a scroll or a delete-character brings in show the background of the pen, as
  // erased cells do: known of xterm, VTE, tmux and the Linux console; kitty shows its default
  // background there, and of other terminals it is not known.
  bool moved_in_cells_take_pen = false;
  std::string tmux_pane;       // the program's own tmux pane (TMUX_PANE); empty outside tmux
  std::string console_device;  // the Linux virtual console's /dev/vcsaN; empty elsewhere

  bool monochrome() const { return colour_depth == ColourDepth::kNone; }
};

using EnvironmentLookup = std::function<const char*(const char* name)>;

// A terminal type that can show a full screen: the host needs at least cursor addressing, which
// an unset TERM or `dumb` does not promise. `term` may be null (TERM unset).
bool TermCanShowAScreen(const char* term);

// `terminal_name` is the device of the controlling terminal (ttyname), or empty.
TerminalTraits TraitsFromEnvironment(const EnvironmentLookup& environment,
                                     const std::string& terminal_name);

}  // namespace host
