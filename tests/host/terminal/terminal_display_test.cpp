#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/terminal/colour.h"
#include "host/terminal/cp437.h"
#include "host/terminal/frame.h"
#include "host/terminal/screen_painter.h"
#include "machine/glyph_renderings.h"
#include "machine/machine.h"

namespace {

using host::ColourDepth;
using host::ColourSettings;
using host::Frame;
using host::Pen;
using host::TerminalCell;

// The starting point of the painter tests: spaces in 0x07, light grey on black, with 16 colours
// and blinking off.
Frame BlankFrame(int columns, int rows) {
  Frame frame;
  frame.columns = columns;
  frame.rows = rows;
  frame.cells.assign(static_cast<size_t>(columns * rows), TerminalCell(" ", Pen{0x07}));
  frame.colours = {ColourDepth::kAnsi16, false, false};
  return frame;
}

// Cells lie row by row, so column 10 of row 1 in a 40-column frame is index 50. Nothing checks the
// bounds; callers must stay inside the frame.
void Put(Frame& frame, int column, int row, uint8_t code, uint8_t attribute = 0x07) {
  frame.cells[static_cast<size_t>(row * frame.columns + column)] =
      TerminalCell(host::Cp437ToUtf8(code), Pen{attribute});
}

// What the terminal would take as text: the output with the painter's own CSI sequences
// removed.
std::u32string TextOf(const std::string& output) {
  std::string text;
  for (size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      // Skips ESC and [, then everything up to the final byte, which the loop's own increment
      // passes. An ESC without [ stays in the text, where the control check can find it.
      i += 2;
      while (i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7E)) ++i;
      continue;
    }
    text += output[i];
  }
  std::u32string decoded;
  std::string_view rest = text;
  while (!rest.empty()) {
    char32_t c = 0;
    const int length = host::DecodeUtf8(rest, c);
    // A length of zero would never advance the loop, so bad input ends it with a text that no test
    // expects.
    if (length <= 0) return U"<invalid UTF-8>";
    decoded += c;
    rest.remove_prefix(static_cast<size_t>(length));
  }
  return decoded;
}

TEST(ScreenPainter, NoByteOfTheScreenReachesTheTerminalAsAControl) {
  // Painted over a screen of x so that the blanks among the codes are written too.
  Frame frame = BlankFrame(16, 16);
  host::ScreenPainter painter;
  for (int code = 0; code < 256; ++code) Put(frame, code % 16, code / 16, 'x');
  painter.Paint(frame);
  for (int code = 0; code < 256; ++code)
    Put(frame, code % 16, code / 16, static_cast<uint8_t>(code));
  const std::u32string text = TextOf(painter.Paint(frame));
  // Code 0x78 is x itself and does not change, yet all 256 characters arrive because a gap of one
  // cell is written over.
  ASSERT_EQ(text.size(), 256u);
  for (char32_t c : text) {
    EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F)) << "control U+" << std::hex << +c;
  }
  // Only the painter's own sequences start with ESC; the raw bytes 0x1B, 0x9B and 0x7F never
  // appear alone.
  EXPECT_EQ(text[0x1B], U'←');
  EXPECT_EQ(text[0x7F], U'⌂');
  EXPECT_EQ(text[0x9B], U'¢');
  EXPECT_EQ(text[0x00], U' ');
  EXPECT_EQ(text[0xFF], U' ');
}

TEST(ScreenPainter, FirstFrameClearsInTheBlanksColourAndWritesTheRest) {
  Frame frame = BlankFrame(3, 2);
  Put(frame, 0, 0, 'A', 0x1F);
  Put(frame, 1, 0, 0x01, 0x1F);
  host::ScreenPainter painter;
  // The four blanks are not written, since the clear fills them in the pen set just before it. The
  // 2026 pair brackets the update so that a terminal supporting it shows it in one step.
  EXPECT_EQ(painter.Paint(frame),
            "\x1b[?2026h\x1b[0;37;40m\x1b[2J\x1b[1H\x1b[97;44mA☺\x1b[?25l\x1b[?2026l");
}

TEST(ScreenPainter, WritesOnlyWhatChanged) {
  Frame frame = BlankFrame(40, 3);
  host::ScreenPainter painter;
  painter.Paint(frame);
  EXPECT_EQ(painter.Paint(frame), "") << "nothing changed, nothing written";

  Put(frame, 10, 1, 'x');
  Put(frame, 12, 1, 'y');  // a short gap is written over rather than skipped
  Put(frame, 30, 1, 'z');  // a long one with a move forward, shorter than one to the place
  // Terminal positions count from 1, so column 10 of row 1 is 2;11. After y the cursor stands at
  // column 13, and 17 forward reaches column 30.
  EXPECT_EQ(painter.Paint(frame), "\x1b[?2026h\x1b[2;11Hx y\x1b[17Cz\x1b[?2026l");

  Put(frame, 0, 2, 'w', 0x4E);
  EXPECT_EQ(painter.Paint(frame), "\x1b[?2026h\x1b[3H\x1b[93;41mw\x1b[?2026l");
}

// A space shows only its background, so going from 0x07 to 0x08 alters nothing visible, while 0x17
// does.
TEST(ScreenPainter, LeavesABlankThatChangesOnlyItsForegroundAsItIs) {
  struct Case {
    const char* what;
    uint8_t attribute;
    bool cursor_on_it;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"a shadow's dark grey on black", 0x08, false, ""},
      {"another background", 0x17, false, "\x1b[?2026h\x1b[1;2H\x1b[44m \x1b[?2026l"},
      {"under the cursor, which shows the foreground", 0x08, true,
       "\x1b[?2026h\x1b[1;2H\x1b[90m \x1b[1;2H\x1b[1 q\x1b[?25h\x1b[?2026l"},
  };
  for (const Case& c : cases) {
    Frame frame = BlankFrame(4, 1);
    host::ScreenPainter painter;
    painter.Paint(frame);
    Put(frame, 1, 0, ' ', c.attribute);
    // The cursor takes its row first, so {0, 1} is the cell that Put, which takes the column
    // first, has just written.
    frame.cursor = {0, 1, c.cursor_on_it, false};
    EXPECT_EQ(painter.Paint(frame), c.written) << c.what;
  }
}

TEST(ScreenPainter, ShowsTheCursorWhereAndAsTheMachineHasIt) {
  Frame frame = BlankFrame(10, 5);
  host::ScreenPainter painter;
  painter.Paint(frame);
  // Row 3, column 4 is sent as 4;5. Shape 3 is a blinking underline and shape 1 a blinking block;
  // later paints send only the part that changed.
  frame.cursor = {3, 4, true, true};
  EXPECT_EQ(painter.Paint(frame), "\x1b[?2026h\x1b[4;5H\x1b[3 q\x1b[?25h\x1b[?2026l");
  frame.cursor.underline = false;
  EXPECT_EQ(painter.Paint(frame), "\x1b[?2026h\x1b[1 q\x1b[?2026l");
  Put(frame, 0, 0, 'q');
  EXPECT_EQ(painter.Paint(frame), "\x1b[?2026h\x1b[1Hq\x1b[4;5H\x1b[?2026l")
      << "after writing cells the cursor goes back";
  frame.cursor.visible = false;
  EXPECT_EQ(painter.Paint(frame), "\x1b[?2026h\x1b[?25l\x1b[?2026l");
}

TEST(ScreenPainter, SetsTheCursorShapeTheLinuxConsoleWay) {
  Frame frame = BlankFrame(10, 5);
  frame.cursor = {0, 0, true, true};
  host::ScreenPainter painter(host::ScreenPainter::CursorShapes::kLinuxConsole);
  const std::string out = painter.Paint(frame);
  EXPECT_NE(out.find("\x1b[?2c"), std::string::npos);
  EXPECT_EQ(out.find(" q"), std::string::npos) << "no DECSCUSR, which the console would print";
}

TEST(ScreenPainter, ForgetOrANewSizeRepaintsAll) {
  Frame frame = BlankFrame(4, 1);
  host::ScreenPainter painter;
  painter.Paint(frame);
  painter.Forget();
  EXPECT_NE(painter.Paint(frame).find("\x1b[2J"), std::string::npos);
  Frame wider = BlankFrame(5, 1);
  Put(wider, 4, 0, 'w');
  // The clear covers the four blanks of the wider frame, which leaves w as the only text.
  const std::string resized = painter.Paint(wider);
  EXPECT_NE(resized.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(TextOf(resized), U"w");
}

TEST(TerminalCell, CutsAnOverlongTextBetweenCharacters) {
  // Thirteen letters and the tick's three UTF-8 bytes make 16, so the tick is dropped whole rather
  // than split.
  const TerminalCell cell("abcdefghijklm\u2713", Pen{});  // the tick would end past the cell
  EXPECT_EQ(cell.text(), "abcdefghijklm");
}

// Texts either side of what a cell holds in itself, the longer ones kept in the table of long
// texts: each reads back as it was given, and cells compare equal, as words and as bytes, exactly
// where both text and pen are the same, however the text's bytes were come by.
TEST(TerminalCell, ReadsBackItsTextAndComparesByTextAndPen) {
  struct Case {
    std::string a;
    Pen a_pen;
    std::string b;
    Pen b_pen;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"x", Pen{0x07}, "x", Pen{0x07}, true},
      {"x", Pen{0x07}, "x", Pen{0x70}, false},
      {"x", Pen{0x07}, "x", Pen{0x07, true}, false},
      {"x", Pen{0x07}, "y", Pen{0x07}, false},
      {"", Pen{0x07}, " ", Pen{0x07}, false},
      {"a\u2713", Pen{0x07}, "a\u2713", Pen{0x07}, true},    // 4 bytes
      {"ab\u2713", Pen{0x07}, "ab\u2713", Pen{0x07}, true},  // 5 bytes, the most in a cell
      {"ab\u2713", Pen{0x07}, "ac\u2713", Pen{0x07}, false},
      {"abc\u2713", Pen{0x07}, "abc\u2713", Pen{0x07}, true},  // 6 bytes, the fewest kept apart
      {"abc\u2713", Pen{0x07}, "abc\u2713", Pen{0x1E}, false},
      {"abc\u2713", Pen{0x07}, "abd\u2713", Pen{0x07}, false},
      {"abc\u2713", Pen{0x07}, "ab\u2713", Pen{0x07}, false},
      {"\x1b(0l\x1b(B", Pen{0x70}, "\x1b(0l\x1b(B", Pen{0x70}, true},
      {"\x1b(0l\x1b(B", Pen{0x70}, "\x1b(0k\x1b(B", Pen{0x70}, false},
      {"abcdefghijklmn", Pen{0x07}, "abcdefghijklmn", Pen{0x07}, true},  // the longest text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " against " + c.b);
    const std::string copy_of_a = c.a;  // another string with the same bytes
    const TerminalCell a(copy_of_a, c.a_pen);
    const TerminalCell b(c.b, c.b_pen);
    EXPECT_EQ(a.text(), c.a);
    EXPECT_EQ(b.text(), c.b);
    EXPECT_EQ(a.pen(), c.a_pen);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(host::SameCells(&a, &b, 1), c.equal);
    EXPECT_EQ(a.WithPen(c.b_pen) == b, c.a == c.b);
    EXPECT_EQ(a.WithPen(c.b_pen).text(), c.a);
  }
}

TEST(TerminalCell, ALongTextStaysReadableAsMoreAreKept) {
  const TerminalCell cell("\u2554\u2550\u2557", Pen{});
  const std::string_view text = cell.text();
  for (int n = 0; n < 200; ++n) TerminalCell("long text " + std::to_string(n), Pen{});
  EXPECT_EQ(text, "\u2554\u2550\u2557");
}

TEST(CroppedFrame, KeepsTheTopLeftThatFitsTheTerminal) {
  Frame frame = BlankFrame(4, 3);
  Put(frame, 1, 1, 'k');
  frame.cursor = {2, 0, true, false};
  const Frame cropped = host::CroppedFrame(frame, 2, 2);
  ASSERT_EQ(cropped.cells.size(), 4u);
  EXPECT_EQ(cropped.At(1, 1).text(), "k");
  EXPECT_FALSE(cropped.cursor.visible) << "the cursor's row is cut off";
}

// The block-wise search lands on the differing cell wherever it lies against the blocks,
// from either end, and on the ends' sentinels where the rows are the same.
TEST(CellDifferences, FoundAtEveryColumnFromEitherEnd) {
  constexpr int kColumns = 21;  // two blocks of eight and a part
  const Frame same = BlankFrame(kColumns, 1);
  const TerminalCell* row = &same.At(0, 0);
  EXPECT_EQ(host::FirstDifference(row, row, 0, kColumns), kColumns);
  EXPECT_EQ(host::LastDifference(row, row, 0, kColumns - 1), -1);
  for (int column = 0; column < kColumns; ++column) {
    SCOPED_TRACE(column);
    Frame changed = same;
    Put(changed, column, 0, 'x');
    const TerminalCell* other = &changed.At(0, 0);
    EXPECT_EQ(host::FirstDifference(row, other, 0, kColumns), column);
    EXPECT_EQ(host::LastDifference(row, other, 0, kColumns - 1), column);
    EXPECT_EQ(host::FirstDifference(row, other, column + 1, kColumns), kColumns);
    EXPECT_EQ(host::LastDifference(row, other, 0, column - 1), -1)
        << "nothing differs before the change";
  }
}

struct SgrCase {
  const char* name;
  Pen pen;
  ColourSettings settings;
  std::string sgr;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const SgrCase& c, std::ostream* os) {
  *os << c.name;
}

class Colours : public testing::TestWithParam<SgrCase> {};

TEST_P(Colours, AttributeBecomesTheTerminalsPen) {
  EXPECT_EQ(host::SgrFor(GetParam().pen, GetParam().settings), GetParam().sgr);
}

// After the depth come the monochrome flag and the one that makes attribute bit 7 mean blinking.
constexpr ColourSettings kAnsi{ColourDepth::kAnsi16, false, false};
constexpr ColourSettings kAnsiBlinking{ColourDepth::kAnsi16, false, true};
constexpr ColourSettings kTrue{ColourDepth::kTrueColour, false, false};
constexpr ColourSettings kMono{ColourDepth::kNone, true, false};
constexpr ColourSettings kNoColour{ColourDepth::kNone, false, false};

// The PC numbers blue 1 and red 4, ANSI the reverse, so 0x1F becomes 97;44, and a reversed pen
// swaps the colours to 34;107. For 0x87 bit 7 gives the bright background 100, or blink 5 on black
// when blinking is on.
INSTANTIATE_TEST_SUITE_P(
    Attributes, Colours,
    testing::Values(
        SgrCase{"WhiteOnBlue", {0x1F}, kAnsi, "\x1b[0;97;44m"},
        SgrCase{"BrownIsAnsiYellow", {0x06}, kAnsi, "\x1b[0;33;40m"},
        SgrCase{"BrightBackgroundWithBlinkOff", {0x87}, kAnsi, "\x1b[0;37;100m"},
        SgrCase{"BlinkingWithBlinkOn", {0x87}, kAnsiBlinking, "\x1b[0;5;37;40m"},
        SgrCase{"ReversedRendering", {0x1F, true}, kAnsi, "\x1b[0;34;107m"},
        SgrCase{"TrueColourBrown", {0x06}, kTrue, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
        SgrCase{"TrueColourBrightBackground", {0xF0}, kTrue, "\x1b[0;38;2;0;0;0;48;2;255;255;255m"},
        SgrCase{"MonoNormal", {0x07}, kMono, "\x1b[0m"},
        SgrCase{"MonoBright", {0x0F}, kMono, "\x1b[0;1m"},
        SgrCase{"MonoUnderline", {0x01}, kMono, "\x1b[0;4m"},
        SgrCase{"MonoReverse", {0x70}, kMono, "\x1b[0;7m"},
        SgrCase{"MonoInvisible", {0x00}, kMono, "\x1b[0;8m"},
        SgrCase{"MonoReversedRendering", {0x70, true}, kMono, "\x1b[0m"},
        SgrCase{"NoColourLightOnDark", {0x1F}, kNoColour, "\x1b[0;1m"},
        SgrCase{"NoColourDarkOnLight", {0x70}, kNoColour, "\x1b[0;7m"}),
    [](const testing::TestParamInfo<SgrCase>& case_info) {
      return std::string(case_info.param.name);
    });

// The display reads the machine's planes: characters from plane 0, attributes from plane 1, and
// for each code its shape in plane 2 against the stock shapes.
TEST(ReadFrame, ShowsRedefinedShapesWithTheirRegisteredRendering) {
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  vga.SetGeometry({4, 1, 16, false});
  std::vector<uint8_t> stock(256 * 16, 0x00);
  stock['A' * 16 + 3] = 0x18;
  auto plane2 = vga.MutablePlane(2);
  plane2['A' * 32 + 3] = 0x18;  // the stock shape
  const std::vector<uint8_t> corner{0xFF, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0,
                                    0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0};
  std::copy(corner.begin(), corner.end(), plane2.begin() + 0xC9 * 32);
  plane2[0xCD * 32] = 0xFF;  // redefined, but nothing registered for this shape
  pc::GlyphRenderings renderings;
  renderings.Register(corner, {"\U0001FB7D", true, "\u259B"});

  const uint8_t characters[4] = {0xC9, 0xCD, 'A', 0x00};
  for (int cell = 0; cell < 4; ++cell) {
    vga.MutablePlane(0)[static_cast<size_t>(cell * 2)] = characters[cell];
    vga.MutablePlane(1)[static_cast<size_t>(cell * 2)] = static_cast<uint8_t>(0x70 + cell);
  }
  const Frame frame = host::ReadFrame(vga, renderings, stock, ColourDepth::kAnsi16, true);
  ASSERT_EQ(frame.cells.size(), 4u);
  EXPECT_EQ(frame.At(0, 0), TerminalCell("\U0001FB7D", Pen{0x70, true}));
  EXPECT_EQ(frame.At(1, 0), TerminalCell("═", Pen{0x71}));
  EXPECT_EQ(frame.At(2, 0), TerminalCell("A", Pen{0x72}));
  EXPECT_EQ(frame.At(3, 0), TerminalCell(" ", Pen{0x73}));
  EXPECT_EQ(host::ReadFrame(vga, renderings, stock, ColourDepth::kAnsi16, false).At(0, 0),
            TerminalCell("▛", Pen{0x70, true}))
      << "the common text where the terminal does not draw the symbols for legacy computing";

  EXPECT_EQ(host::ReadFrame(vga, renderings, stock, ColourDepth::kAnsi16, true,
                            host::TerminalCharset::kDecGraphics)
                .At(0, 0),
            TerminalCell("\x1b(0l\x1b(B", Pen{0x70}))
      << "a terminal sent 7-bit characters gets no rendering, which is UTF-8";

  // Loading the stock shape back restores the stock character.
  std::fill_n(plane2.begin() + 0xC9 * 32, 16, 0x00);
  EXPECT_EQ(host::ReadFrame(vga, renderings, stock, ColourDepth::kAnsi16, true).At(0, 0),
            TerminalCell("╔", Pen{0x70}));
}

// A terminal outside a UTF-8 locale is sent nothing above 127, so that no byte of the screen
// becomes a C1 control there (9Bh is CSI) or a character of the terminal's own 8-bit set:
// each code goes as printable ASCII, or as a character of the line-drawing set between its
// designation and ASCII's, which leaves the terminal in ASCII after every cell.
class SevenBitCharsets : public testing::TestWithParam<host::TerminalCharset> {};

TEST_P(SevenBitCharsets, NoByteAbove127AndEveryCodeOneCharacter) {
  const host::TerminalCharset charset = GetParam();
  Frame frame = BlankFrame(16, 16);
  for (int code = 0; code < 256; ++code) {
    frame.cells[static_cast<size_t>(code)] =
        TerminalCell(host::Cp437ForTerminal(static_cast<uint8_t>(code), charset), Pen{0x07});
  }
  // Painted over a screen of x so that the blanks among the codes are written too.
  host::ScreenPainter painter;
  Frame xs = BlankFrame(16, 16);
  for (TerminalCell& cell : xs.cells) cell = TerminalCell("x", Pen{0x07});
  painter.Paint(xs);
  const std::string output = painter.Paint(frame);
  int characters = 0;
  bool line_drawing = false;
  for (size_t i = 0; i < output.size(); ++i) {
    const auto byte = static_cast<uint8_t>(output[i]);
    ASSERT_LT(byte, 0x80) << "at " << i;
    if (output.compare(i, 3, "\x1b(0") == 0 || output.compare(i, 3, "\x1b(B") == 0) {
      line_drawing = output[i + 2] == '0';
      i += 2;
    } else if (output.compare(i, 2, "\x1b[") == 0) {
      i += 2;
      while (i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7E)) ++i;
    } else {
      ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "control " << +byte << " at " << i;
      ++characters;
    }
  }
  EXPECT_FALSE(line_drawing) << "left in the line-drawing set";
  EXPECT_EQ(characters, 256);
  const bool dec = charset == host::TerminalCharset::kDecGraphics;
  for (const auto& [text, expected, expected_in_dec] :
       {std::tuple{"A\xCD\xBA\xC9\xB1", "A-|+:", "A!q!x!l!a"},
        std::tuple{"\x82\x9B\xE1\xFE\x1E", "ecB#^", "ecB#^"},
        std::tuple{"\x01\x1B\x7F\xFF", "o<^ ", "o<^ "}}) {
    std::string got;
    for (const char c : std::string_view(text)) {
      const std::string_view form = host::Cp437ForTerminal(static_cast<uint8_t>(c), charset);
      got += form.size() == 1 ? std::string(form) : "!" + std::string(1, form[3]);
    }
    EXPECT_EQ(got, dec ? expected_in_dec : expected) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Charsets, SevenBitCharsets,
                         testing::Values(host::TerminalCharset::kDecGraphics,
                                         host::TerminalCharset::kAscii),
                         [](const testing::TestParamInfo<host::TerminalCharset>& charset_info) {
                           return charset_info.param == host::TerminalCharset::kAscii
                                      ? "Ascii"
                                      : "DecGraphics";
                         });

TEST(Cp437, ReadsBackEveryCodeItShows) {
  // Codes 0 and 0xFF are left out because the painter shows both as a space, which reads back as
  // 0x20.
  for (int code = 1; code < 0xFF; ++code) {
    const auto back = host::Cp437FromCodePoint(host::Cp437ToCodePoint(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(host::Cp437FromCodePoint(U' '), 0x20);
  EXPECT_EQ(host::Cp437FromCodePoint(U'\u00A0'), 0xFF);
  EXPECT_EQ(host::Cp437FromCodePoint(U'€'), std::nullopt);
}

}  // namespace
