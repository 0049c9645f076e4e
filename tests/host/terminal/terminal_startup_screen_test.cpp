/*
 * Checks two parsers that rebuild a startup screen, and the function that works out a terminal's
 * abilities. One parser reads captured text with escape sequences, the other the raw bytes of a
 * Linux console's screen memory; both yield cells of a code page 437 character and a VGA
 * attribute, background in the high four bits and foreground in the low four. The abilities come
 * from environment variables and the terminal's device name, passed in by a table of cases, so the
 * real environment plays no part.
 */
#include "host/terminal/startup_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "host/terminal/terminal_traits.h"

namespace {

using Cell = host::StartupScreen::Cell;

// Cells are stored row after row, so row 2 of a 5-column screen starts at index 10. The row must
// lie within the screen, since nothing here checks the range.
std::vector<Cell> Row(const host::StartupScreen& screen, int row) {
  const auto begin = screen.cells.begin() + row * screen.columns;
  return {begin, begin + screen.columns};
}

TEST(PaneCapture, ReadsCharactersAndColoursBackIntoCells) {
  // Blue is 1 and bold adds 8, which gives C the attribute 0x09. White on blue is 0x17; after the
  // background returns to black, reversing 0x07 gives 0x70. Colour 196 is pure red (255,0,0),
  // nearer to dark red (170,0,0) than to bright red (255,85,85), hence the 4 in 0xE4.
  const std::string captured =
      "ab\x1b[1m\x1b[34mC\x1b[0m\n"             // bold blue is bright blue
      "\x1b[37;44m║é\x1b[49m\x1b[7mx\x1b[0m\n"  // white on blue, then reversed
      "\x1b[38;5;196m\x1b[48;2;255;255;85mq\x1b[39m€中z\n";
  const auto screen = host::ParsePaneCapture(captured, 5, 4, false);
  EXPECT_EQ(Row(screen, 0),
            (std::vector<Cell>{{'a', 0x07}, {'b', 0x07}, {'C', 0x09}, {' ', 0x07}, {' ', 0x07}}));
  EXPECT_EQ(Row(screen, 1),
            (std::vector<Cell>{{0xBA, 0x17}, {0x82, 0x17}, {'x', 0x70}, {' ', 0x07}, {' ', 0x07}}));
  // A 256-colour red and an RGB yellow come to the nearest VGA colours (dark red, yellow); a
  // character outside code page 437 reads as '?', and a wide one takes its second cell as a
  // blank.
  EXPECT_EQ(Row(screen, 2),
            (std::vector<Cell>{{'q', 0xE4}, {'?', 0xE7}, {'?', 0xE7}, {' ', 0xE7}, {'z', 0xE7}}));
  // The capture has three lines for four rows, so the last row is filled with grey-on-black
  // blanks.
  EXPECT_EQ(Row(screen, 3)[0], (Cell{' ', 0x07}));
}

TEST(PaneCapture, CutsOffWhatDoesNotFitAndKeepsMonochromeAttributes) {
  // The charset sequence ESC ( B must be swallowed without taking a cell. Bold red is still on
  // when the second line ends, yet the padding after b is expected in plain 0x07.
  const std::string captured = "\x1b[7mwide\x1b[0m\n\x1b(B\x1b[4mu\x1b[0m\x1b[1;31mb\nlost\n";
  const auto screen = host::ParsePaneCapture(captured, 3, 2, true);
  EXPECT_EQ(Row(screen, 0), (std::vector<Cell>{{'w', 0x70}, {'i', 0x70}, {'d', 0x70}}));
  // In monochrome, underline becomes foreground 1, and red is dropped while bold stays: 7 + 8 =
  // 0x0F.
  EXPECT_EQ(Row(screen, 1), (std::vector<Cell>{{'u', 0x01}, {'b', 0x0F}, {' ', 0x07}}));
}

TEST(ConsoleSnapshot, ReadsCellsAndCursorAndPrefersUnicodeCharacters) {
  std::string vcsa = {2, 3, 1, 1};  // rows, columns, cursor column, cursor row
  // Each cell is a character byte, then an attribute byte. The literals are split because a hex
  // escape takes in every hex digit that follows: \x1f joined to B would read as the single number
  // 0x1FB.
  vcsa += std::string(
      "A\x1f"
      "B\x07"
      "C\x70"
      "D\x07"
      "E\x07"
      "F\x07",
      12);
  // The console is 3 columns wide but 2 are asked for, so C and F are cut. Rows must be stepped by
  // the width in the header; stepping by 2 would start the second row at C instead of D.
  const auto glyph_numbers = host::ParseConsoleSnapshot(vcsa, "", 2, 2, false);
  ASSERT_TRUE(glyph_numbers);
  EXPECT_EQ(glyph_numbers->cursor_column, 1);
  EXPECT_EQ(glyph_numbers->cursor_row, 1);
  EXPECT_EQ(Row(*glyph_numbers, 0), (std::vector<Cell>{{'A', 0x1F}, {'B', 0x07}}));
  EXPECT_EQ(Row(*glyph_numbers, 1), (std::vector<Cell>{{'D', 0x07}, {'E', 0x07}}));

  // Holds one 32-bit code point in native byte order for each of the 6 console cells, not just the
  // 4 asked for. Only the first is set, so the second cell is checked for its attribute alone.
  std::string vcsu(6 * 4, '\0');
  const uint32_t double_vertical = U'║';
  std::memcpy(vcsu.data(), &double_vertical, 4);
  const auto unicode = host::ParseConsoleSnapshot(vcsa, vcsu, 2, 2, true);
  ASSERT_TRUE(unicode);
  EXPECT_EQ(unicode->At(0, 0), (Cell{0xBA, 0x0F})) << "bright white on blue is bright";
  EXPECT_EQ(unicode->At(0, 1).attribute, 0x07);

  // A full dump takes 4 + 6 * 2 = 16 bytes; 9 bytes end in the middle of the third cell.
  EXPECT_FALSE(host::ParseConsoleSnapshot(vcsa.substr(0, 9), "", 2, 2, false))
      << "a short read is no screen";
}

// The last two fields have defaults, so a row can leave them out when it expects a UTF-8 terminal
// without legacy symbols.
struct TraitsCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string terminal_name;
  host::ColourDepth depth;
  bool glyphs;
  // Filled only when TMUX is set along with TMUX_PANE; a pane number on its own must give an empty
  // string.
  std::string pane;
  // Derived from the terminal name when TERM is linux: /dev/tty2 gives /dev/vcsa2.
  std::string console;
  bool legacy_symbols = false;  // the terminal draws the symbols for legacy computing
  host::TerminalCharset charset = host::TerminalCharset::kUtf8;
};

// GoogleTest finds this through the argument's namespace and shows the case name in failures
// instead of raw bytes.
void PrintTo(const TraitsCase& c, std::ostream* os) {
  *os << c.name;
}

class Traits : public testing::TestWithParam<TraitsCase> {};

TEST_P(Traits, FollowTheEnvironment) {
  const TraitsCase& c = GetParam();
  const auto traits = host::TraitsFromEnvironment(
      [&c](const char* name) -> const char* {
        auto it = c.environment.find(name);
        // An unset variable gives a null pointer, as getenv does. The returned pointer refers to
        // the string inside the case, which outlives the call.
        return it == c.environment.end() ? nullptr : it->second.c_str();
      },
      c.terminal_name);
  EXPECT_EQ(traits.colour_depth, c.depth);
  EXPECT_EQ(traits.shows_redefined_glyphs, c.glyphs);
  EXPECT_EQ(traits.tmux_pane, c.pane);
  EXPECT_EQ(traits.console_device, c.console);
  EXPECT_EQ(traits.draws_legacy_symbols, c.legacy_symbols);
  EXPECT_EQ(traits.charset, c.charset);
  // The expected value is worked out from TERM rather than listed in the table. The count comes
  // first because at() throws on a missing key.
  EXPECT_EQ(traits.linux_console,
            c.environment.count("TERM") && c.environment.at("TERM") == "linux");
}

using D = host::ColourDepth;
using Charset = host::TerminalCharset;
// Several rows differ from a neighbour in one deciding point. NO_COLOR wins over COLORTERM, LC_ALL
// wins over LANG, and VTE_VERSION 7000 brings legacy symbols where 6800 does not. KITTY_WINDOW_ID
// brings them even when TERM names tmux. Without a UTF-8 locale, redefined glyphs are off and the
// charset falls back to DEC graphics, or to ASCII on the Linux console, which shows no redefined
// glyphs even in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Environments, Traits,
    testing::Values(
        TraitsCase{"Xterm",
                   {{"TERM", "xterm-256color"}, {"LANG", "en_US.UTF-8"}},
                   "/dev/pts/3",
                   D::kAnsi16,
                   true,
                   "",
                   ""},
        TraitsCase{"TrueColour",
                   {{"TERM", "xterm-kitty"}, {"COLORTERM", "truecolor"}, {"LC_ALL", "C.utf8"}},
                   "/dev/pts/0",
                   D::kTrueColour,
                   true,
                   "",
                   "",
                   true},
        TraitsCase{"KittyUnderTmux",
                   {{"TERM", "tmux-256color"}, {"KITTY_WINDOW_ID", "1"}, {"LANG", "C.UTF-8"}},
                   "",
                   D::kAnsi16,
                   true,
                   "",
                   "",
                   true},
        TraitsCase{"Vte070",
                   {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7000"}, {"LANG", "C.UTF-8"}},
                   "",
                   D::kAnsi16,
                   true,
                   "",
                   "",
                   true},
        TraitsCase{"OlderVte",
                   {{"TERM", "xterm-256color"}, {"VTE_VERSION", "6800"}, {"LANG", "C.UTF-8"}},
                   "",
                   D::kAnsi16,
                   true,
                   "",
                   "",
                   false},
        TraitsCase{
            "NoColor",
            {{"TERM", "xterm"}, {"NO_COLOR", "1"}, {"COLORTERM", "24bit"}, {"LANG", "C.UTF-8"}},
            "",
            D::kNone,
            true,
            "",
            ""},
        TraitsCase{"LatinLocale",
                   {{"TERM", "xterm"}, {"LANG", "de_DE.ISO-8859-1"}},
                   "",
                   D::kAnsi16,
                   false,
                   "",
                   "",
                   false,
                   Charset::kDecGraphics},
        TraitsCase{"LcAllOverridesLang",
                   {{"TERM", "xterm"}, {"LC_ALL", "C"}, {"LANG", "C.UTF-8"}},
                   "",
                   D::kAnsi16,
                   false,
                   "",
                   "",
                   false,
                   Charset::kDecGraphics},
        TraitsCase{"LinuxConsole",
                   {{"TERM", "linux"}, {"LANG", "C.UTF-8"}},
                   "/dev/tty2",
                   D::kAnsi16,
                   false,
                   "",
                   "/dev/vcsa2"},
        TraitsCase{"Tmux",
                   {{"TERM", "tmux-256color"},
                    {"TMUX", "/tmp/tmux-0/default,1,0"},
                    {"TMUX_PANE", "%3"},
                    {"LANG", "C.UTF-8"}},
                   "/dev/pts/5",
                   D::kAnsi16,
                   true,
                   "%3",
                   ""},
        TraitsCase{"PaneWithoutTmux",
                   {{"TERM", "xterm"}, {"TMUX_PANE", "%3"}},
                   "",
                   D::kAnsi16,
                   false,
                   "",
                   "",
                   false,
                   Charset::kDecGraphics},
        TraitsCase{"LinuxConsoleInTheCLocale",
                   {{"TERM", "linux"}, {"LANG", "C"}},
                   "/dev/tty2",
                   D::kAnsi16,
                   false,
                   "",
                   "/dev/vcsa2",
                   false,
                   Charset::kAscii},
        TraitsCase{
            "Dumb", {{"TERM", "dumb"}}, "", D::kNone, false, "", "", false, Charset::kDecGraphics}),
    [](const testing::TestParamInfo<TraitsCase>& case_info) {
      // Becomes part of the test's name, so a new row needs a unique name without spaces or
      // punctuation.
      return std::string(case_info.param.name);
    });

}  // namespace
