// What the painter's bytes leave on a terminal: each frame, painted after the one before, is
// what a terminal model shows, whether the painter scrolled, erased or wrote the cells, on a
// terminal that fills the cells a scroll brings in with the pen's background and has side
// margins, and on one that does neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/colour.h"
#include "host/terminal/cp437.h"
#include "host/terminal/frame.h"
#include "host/terminal/screen_painter.h"
#include "host/terminal/terminal_traits.h"
#include "terminal_model.h"

namespace {

using host::ColourDepth;
using host::Frame;
using host::Pen;
using host::TerminalCell;

constexpr uint8_t kText = 0x1E;    // yellow on blue, a file's text
constexpr uint8_t kStatus = 0x70;  // black on grey, a status line

// A frame of `rows` text rows between a status row above and below, each text row `line(n)`
// for the n-th line from `first` on, with a frame character at either side.
Frame Page(int first, int columns = 40, int rows = 10, ColourDepth depth = ColourDepth::kAnsi16) {
  Frame frame;
  frame.columns = columns;
  frame.rows = rows;
  frame.colours = {depth, false, false};
  for (int row = 0; row < rows; ++row) {
    std::string text;
    uint8_t attribute = kText;
    if (row == 0 || row == rows - 1) {
      text = row == 0 ? " File  Edit" : " line " + std::to_string(first);
      attribute = kStatus;
    } else {
      const int line = first + row;
      text = "\xBA";
      text.append(static_cast<size_t>(5 + line * 7 % 23), static_cast<char>('a' + line % 26));
      text.resize(static_cast<size_t>(columns - 1), ' ');
      text += "\xBA";
    }
    text.resize(static_cast<size_t>(columns), ' ');
    for (const char c : text) {
      frame.cells.emplace_back(host::Cp437ToUtf8(static_cast<uint8_t>(c)), Pen{attribute});
    }
  }
  return frame;
}

Frame Blank(int columns, int rows, uint8_t attribute) {
  Frame frame = Page(0, columns, rows);
  frame.cells.assign(frame.cells.size(), TerminalCell(" ", Pen{attribute}));
  return frame;
}

void Put(Frame& frame, int column, int row, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    frame.cells[static_cast<size_t>(row * frame.columns + column) + i] =
        TerminalCell(host::Cp437ToUtf8(static_cast<uint8_t>(text[i])), Pen{attribute});
  }
}

// The background a cell shows, which is all a blank shows.
int ShownBackground(const terminal_model::Rendition& rendition) {
  return rendition.reverse ? rendition.foreground : rendition.background;
}

// Every cell of the terminal shows the frame's: the same character, and the same rendition, of
// which a blank shows only its background.
testing::AssertionResult Shows(const terminal_model::Screen& screen, const Frame& frame) {
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const TerminalCell& cell = frame.At(column, row);
      const terminal_model::Cell& shown = screen.At(column, row);
      const auto meant = terminal_model::RenditionOf(host::SgrFor(cell.pen(), frame.colours));
      const bool same =
          cell.text() == " "
              ? shown.text == " " && ShownBackground(shown.rendition) == ShownBackground(meant)
              : shown.text == cell.text() && shown.rendition == meant;
      if (!same) {
        return testing::AssertionFailure()
               << "row " << row << " column " << column << " shows '" << shown.text << "', meant '"
               << cell.text() << "'; the row shows: " << screen.RowText(row);
      }
    }
  }
  return testing::AssertionSuccess();
}

struct Step {
  const char* name;
  Frame frame;
};

// A terminal as the model plays it, and the painter as the host sets it up for that terminal.
struct TerminalKind {
  const char* name;
  terminal_model::Behaviour behaviour;
  host::ScreenPainter::MovedInCells moved_in;
};

const TerminalKind kFillingWithMargins{
    "FillingWithMargins", {true, true}, host::ScreenPainter::MovedInCells::kPenBackground};
const TerminalKind kDefaultWithoutMargins{
    "DefaultWithoutMargins", {false, false}, host::ScreenPainter::MovedInCells::kUnknown};
// A terminal that fills what a scroll brings in with the pen's background, but is not known to.
const TerminalKind kFillingUnannounced{
    "FillingUnannounced", {true, false}, host::ScreenPainter::MovedInCells::kUnknown};

void PrintTo(const TerminalKind& kind, std::ostream* os) {
  *os << kind.name;
}

host::ScreenPainter PainterFor(const TerminalKind& kind) {
  host::ScreenPainter painter(host::ScreenPainter::CursorShapes::kDecscusr, kind.moved_in);
  if (kind.behaviour.side_margins) painter.SetSideMargins(host::SideMargins::kAvailable);
  return painter;
}

// Frames painted one after the other, each checked on the terminal; returns the bytes of each.
std::vector<size_t> PaintSteps(const std::vector<Step>& steps, const TerminalKind& kind) {
  host::ScreenPainter painter = PainterFor(kind);
  terminal_model::Screen screen(steps.front().frame.columns, steps.front().frame.rows,
                                kind.behaviour);
  std::vector<size_t> bytes;
  for (const Step& step : steps) {
    const std::string out = painter.Paint(step.frame);
    screen.Feed(out);
    EXPECT_TRUE(Shows(screen, step.frame)) << step.name;
    bytes.push_back(out.size());
  }
  return bytes;
}

class PaintingOn : public testing::TestWithParam<TerminalKind> {};

TEST_P(PaintingOn, EveryChangeLeavesTheFrameOnTheTerminal) {
  Frame thumb_moved = Page(6);
  Put(thumb_moved, 39, 4, "\xDB", kText);
  Frame cleared_middle = Page(6);
  Put(cleared_middle, 1, 3, std::string(30, ' '), kText);
  Frame partly_grey = Blank(40, 10, kStatus);
  Put(partly_grey, 0, 0, std::string(40, ' '), kText);
  PaintSteps(
      {
          {"first page", Page(0)},
          {"one line down", Page(1)},
          {"two lines down", Page(2)},
          {"one line up", Page(1)},
          {"a page down", Page(9)},
          {"a line down and the scroll bar's thumb moved", Page(5)},
          {"thumb", thumb_moved},
          {"a row's middle cleared", cleared_middle},
          {"everything blank", Blank(40, 10, kText)},
          {"blank in two colours", partly_grey},
          {"a page again", Page(3)},
          {"true colour, painted afresh", Page(3, 40, 10, ColourDepth::kTrueColour)},
          {"true colour, a line down", Page(4, 40, 10, ColourDepth::kTrueColour)},
          {"no colour", Page(4, 40, 10, ColourDepth::kNone)},
          {"no colour, a line down", Page(5, 40, 10, ColourDepth::kNone)},
      },
      GetParam());
}

TEST_P(PaintingOn, OneLineScrollWritesLittleMoreThanTheNewLine) {
  const std::vector<size_t> bytes = PaintSteps(
      {
          {"page", Page(0, 80, 25)},
          {"one line down", Page(1, 80, 25)},
          {"one line up", Page(0, 80, 25)},
      },
      GetParam());
  // The new line of text is at most 28 letters and the status line's number: sequences for the
  // scroll region, the erase of the rest and the update's brackets come on top, while a repaint
  // of the 23 moved rows would take about a thousand bytes.
  EXPECT_LT(bytes[1], 110u);
  EXPECT_LT(bytes[2], 110u);
}

Frame ShortLines(int first) {
  Frame frame = Blank(40, 10, kText);
  for (int row = 0; row < frame.rows; ++row) {
    Put(frame, 0, row, "line " + std::to_string(first + row), kText);
  }
  return frame;
}

// A window over the whole screen as the zoomed viewer shows it: a menu row, the text between
// a frame column on the left and a scroll bar on the right (arrows, track and thumb in a pen of
// their own), and a status row.
Frame ZoomedWindow(int first, int offset = 0) {
  constexpr uint8_t kFrame = kText, kScrollBar = 0x31;
  Frame frame = Blank(80, 25, kText);
  Put(frame, 0, 0, std::string(80, ' '), kStatus);
  Put(frame, 0, 24, (" line " + std::to_string(first) + std::string(80, ' ')).substr(0, 80),
      kStatus);
  for (int row = 1; row < 24; ++row) {
    Put(frame, 0, row, "\xBA", kFrame);
    const int line = first + row;
    std::string text;
    for (int i = offset; i < 10 + line * 13 % 90 && text.size() < 78; ++i) {
      text += static_cast<char>('a' + (line + i / 3) % 26);
    }
    Put(frame, 1, row, text, kText);
    const char bar = row == 1                 ? '\x18'
                     : row == 23              ? '\x19'
                     : row == 2 + first / 100 ? '\xFE'
                                              : '\xB1';
    Put(frame, 79, row, std::string(1, bar), kScrollBar);
  }
  return frame;
}

size_t PenChanges(const std::string& bytes) {
  size_t count = 0;
  for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    count += end != std::string::npos && bytes[end] == 'm';
  }
  return count;
}

// Without side margins the scroll bar's column moves with the text and is repaired in its own
// pen; writing its cells and the new line row by row changed the pen four times or more.
TEST_P(PaintingOn, OneLineScrollOfAZoomedWindowSetsEachPenOnce) {
  host::ScreenPainter painter = PainterFor(GetParam());
  terminal_model::Screen screen(80, 25, GetParam().behaviour);
  for (const int first : {10, 11, 12}) {
    const std::string out = painter.Paint(ZoomedWindow(first));
    screen.Feed(out);
    EXPECT_TRUE(Shows(screen, ZoomedWindow(first))) << "from line " << first;
    if (first > 11) {
      EXPECT_LE(PenChanges(out), 3u)
          << "from line " << first << ": " << testing::PrintToString(out);
    }
  }
}

// A window's text moved by a column was written again whole, about a thousand bytes; the
// terminal shifts it itself, inside margins where it has them and in passes down the rows
// elsewhere, in at most 400 bytes either way.
TEST_P(PaintingOn, OneColumnShiftIsMadeByTheTerminal) {
  host::ScreenPainter painter = PainterFor(GetParam());
  terminal_model::Screen screen(80, 25, GetParam().behaviour);
  std::vector<size_t> bytes;
  for (const int offset : {0, 1, 2, 1}) {
    const std::string out = painter.Paint(ZoomedWindow(10, offset));
    screen.Feed(out);
    EXPECT_TRUE(Shows(screen, ZoomedWindow(10, offset))) << "at column " << offset;
    bytes.push_back(out.size());
  }
  const size_t most = *std::max_element(bytes.begin() + 1, bytes.end());
  EXPECT_LE(most, 400u);
}

// A terminal that leaves the row a scroll brings in in its own default background (kitty)
// showed the ends of the window's new text rows in that colour.
TEST_P(PaintingOn, ScrolledInRowShowsTheWindowsBackground) {
  PaintSteps({{"short lines", ShortLines(0)}, {"a line down", ShortLines(1)}}, GetParam());
}

// The cells of a terminal larger than the frame, right of it and below it.
testing::AssertionResult OutsideIsDefault(const terminal_model::Screen& screen,
                                          const Frame& frame) {
  for (int row = 0; row < screen.rows(); ++row) {
    for (int column = 0; column < screen.columns(); ++column) {
      if (row < frame.rows && column < frame.columns) continue;
      if (!(screen.At(column, row) == terminal_model::Cell{})) {
        return testing::AssertionFailure() << "row " << row << " column " << column;
      }
    }
  }
  return testing::AssertionSuccess();
}

// Past the machine's screen, the cells of a larger terminal took the pen's background from
// erases to the end of a row, from the row a scroll brought in and from every full repaint.
TEST_P(PaintingOn, CellsOutsideTheFrameKeepTheTerminalsDefault) {
  host::ScreenPainter painter = PainterFor(GetParam());
  painter.SetTerminalSize(50, 13);
  terminal_model::Screen screen(50, 13, GetParam().behaviour);
  const std::vector<Step> steps = {{"short lines", ShortLines(0)},
                                   {"a line down", ShortLines(1)},
                                   {"a page", Page(4)},
                                   {"repainted whole", ShortLines(7)},
                                   {"a line up", ShortLines(6)}};
  for (const Step& step : steps) {
    if (std::string_view(step.name) == "repainted whole") painter.Forget();
    screen.Feed(painter.Paint(step.frame));
    EXPECT_TRUE(Shows(screen, step.frame)) << step.name;
    EXPECT_TRUE(OutsideIsDefault(screen, step.frame)) << step.name;
  }
}

// A frame one column wide whose rows move up: side margins cannot hold a band one column
// wide, and the invalid margins sent for it left the scroll moving the rows past the frame.
TEST_P(PaintingOn, OneColumnFrameScrollsNothingPastIt) {
  const auto letters = [](char first) {
    Frame frame = Blank(1, 20, kText);
    for (int row = 0; row < frame.rows; ++row) {
      Put(frame, 0, row, std::string(1, static_cast<char>(first + row)), kText);
    }
    return frame;
  };
  host::ScreenPainter painter = PainterFor(GetParam());
  painter.SetTerminalSize(20, 24);
  terminal_model::Screen screen(20, 24, GetParam().behaviour);
  for (const char first : {'a', 'b', 'c'}) {
    screen.Feed(painter.Paint(letters(first)));
    EXPECT_TRUE(Shows(screen, letters(first))) << "from " << first;
    EXPECT_TRUE(OutsideIsDefault(screen, letters(first))) << "from " << first;
  }
}

// `frame` numbered as a frame reader numbers it, telling the columns of each row in which it
// differs from `before`, where there is a frame before.
Frame NumberedAfter(Frame frame, const Frame* before, uint64_t number) {
  frame.number = number;
  if (before == nullptr) return frame;
  frame.changes.since = before->number;
  for (int row = 0; row < frame.rows; ++row) {
    const TerminalCell* cells = &frame.At(0, row);
    const TerminalCell* was = &before->At(0, row);
    const int first = host::FirstDifference(cells, was, 0, frame.columns);
    const int last = host::LastDifference(cells, was, first, frame.columns - 1);
    frame.changes.rows.push_back({first, last + 1});
  }
  return frame;
}

// A painter may compare only the cells a frame says changed where it shows the frame they
// changed from: not after a frame it was not given, a repaint, or a shift by the terminal that
// moved rows the frame left alone. Each sequence is painted with the frames' changes and
// without, and must take the same bytes.
TEST_P(PaintingOn, FramesThatTellTheirChangesTakeTheBytesOfFramesThatDoNot) {
  const auto text = [](const Frame& base, int first_row, int last_row, int offset) {
    Frame frame = base;
    // Each row's text begins three characters on from the row above's, so that no row is
    // another's; moved left, it leaves a blank at its end.
    const std::string line =
        "the quick brown fox jumps over a lazy dog and sleeps in the sun, dreaming of the hens in "
        "the farmer's yard";
    for (int row = first_row; row <= last_row; ++row) {
      Put(frame, 1, row,
          line.substr(static_cast<size_t>(row * 3 + offset), static_cast<size_t>(30 - offset)),
          kText);
    }
    return frame;
  };
  Frame blank = Blank(40, 20, kText);
  Put(blank, 1, 4, "xy", kText);
  const Frame first = text(text(blank, 1, 3, 0), 5, 18, 0);
  Frame one_row = first;
  Put(one_row, 5, 3, "XYZ", kStatus);
  Frame another_row = one_row;
  Put(another_row, 5, 6, "XYZ", kStatus);
  // The text rows moved a column left, but for the short row 4.
  const Frame shifted = text(text(first, 1, 3, 1), 5, 18, 1);
  struct Shown {
    Frame frame;
    bool painted = true;
    bool repainted = false;  // the painter forgets what the terminal shows first
  };
  const struct {
    const char* name;
    std::vector<Shown> frames;
  } kCases[] = {
      {"each frame painted", {{first}, {one_row}, {another_row}}},
      {"a frame read but not painted", {{first}, {one_row, false}, {another_row}}},
      {"a repaint", {{first}, {one_row, true, true}, {another_row}}},
      {"a shift that moves a row that did not change", {{first}, {shifted}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    host::ScreenPainter told = PainterFor(GetParam());
    host::ScreenPainter untold = PainterFor(GetParam());
    std::optional<Frame> before;
    uint64_t number = 0;
    for (const Shown& shown : c.frames) {
      const Frame numbered = NumberedAfter(shown.frame, before ? &*before : nullptr, ++number);
      before = numbered;
      if (!shown.painted) continue;
      if (shown.repainted) told.Forget(), untold.Forget();
      EXPECT_EQ(testing::PrintToString(told.Paint(numbered)),
                testing::PrintToString(untold.Paint(shown.frame)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, PaintingOn,
                         testing::Values(kFillingWithMargins, kDefaultWithoutMargins,
                                         kFillingUnannounced),
                         [](const testing::TestParamInfo<TerminalKind>& kind) {
                           return std::string(kind.param.name);
                         });

// A window over a screen of shell output that differs from row to row: its interior shows the
// lines from `first` on.
Frame WindowOverShell(int first) {
  Frame frame = Blank(60, 12, 0x07);
  for (int row = 0; row < frame.rows; ++row) {
    Put(frame, 0, row, "$ output " + std::to_string(row * 37) + std::string(45, 'x'), 0x07);
  }
  for (int row = 1; row < 11; ++row) {
    const int line = first + row;
    std::string text = "\xBA";
    text.append(static_cast<size_t>(3 + line * 5 % 20), static_cast<char>('a' + line % 26));
    text.resize(29, ' ');
    Put(frame, 10, row, text + "\xBA", kText);
  }
  return frame;
}

// Where the terminal takes left and right margins, a window's interior scrolls alone and the
// rows beside it stay as they are. The margins' mode is set by the first scroll that uses it,
// not before.
TEST(Painting, SideMarginsScrollAWindowsInteriorAlone) {
  size_t scroll_bytes[2] = {0, 0};  // the most a move by a line took without and with margins
  for (const auto margins : {host::SideMargins::kNone, host::SideMargins::kAvailable}) {
    host::ScreenPainter painter;
    painter.SetSideMargins(margins);
    terminal_model::Screen screen(60, 12);
    for (const int first : {0, 1, 2, 1}) {
      const bool was_set = painter.side_margins_set();
      const std::string out = painter.Paint(WindowOverShell(first));
      const bool sets_mode = out.find("\x1b[?69h") != std::string::npos;
      EXPECT_EQ(sets_mode, !was_set && painter.side_margins_set()) << "from line " << first;
      EXPECT_EQ(painter.side_margins_set(), first > 0 && margins == host::SideMargins::kAvailable);
      screen.Feed(out);
      EXPECT_TRUE(Shows(screen, WindowOverShell(first))) << "from line " << first;
      size_t& most = scroll_bytes[margins == host::SideMargins::kAvailable];
      // Setting the mode is paid once, not with every scroll.
      if (first > 0) most = std::max(most, out.size() - (sets_mode ? 6 : 0));
    }
  }
  EXPECT_LT(scroll_bytes[1], 100u) << "the new line, the scroll and its margins";
  EXPECT_LT(scroll_bytes[1] * 2, scroll_bytes[0]) << "against the interior written again";
}

struct ExactCase {
  const char* name;
  Frame before;
  Frame after;
  std::string bytes;  // between the synchronised update's brackets
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class PaintingBytes : public testing::TestWithParam<ExactCase> {};

TEST_P(PaintingBytes, AreTheShortestWayThere) {
  host::ScreenPainter painter;
  painter.Paint(GetParam().before);
  EXPECT_EQ(painter.Paint(GetParam().after), "\x1b[?2026h" + GetParam().bytes + "\x1b[?2026l");
}

Frame With(Frame frame, int column, int row, const std::string& text, uint8_t attribute) {
  Put(frame, column, row, text, attribute);
  return frame;
}

Frame Blinking(Frame frame) {
  frame.colours.blink_enabled = true;
  return frame;
}

Frame Monochrome(Frame frame) {
  frame.colours = {ColourDepth::kNone, true, false};
  return frame;
}

const Frame kBlueRow = Blank(20, 2, 0x17);
const Frame kTextRow = With(kBlueRow, 0, 0, "abcdefghijklmnopqrst", 0x17);

INSTANTIATE_TEST_SUITE_P(
    Erasing, PaintingBytes,
    testing::Values(
        ExactCase{"BlankRestOfARowIsErasedToTheEnd", kTextRow, With(kBlueRow, 0, 0, "abcd", 0x17),
                  "\x1b[1;5H\x1b[K"},
        ExactCase{"BlankMiddleIsErasedAndPassed", kTextRow,
                  With(With(kBlueRow, 0, 0, "ab", 0x17), 18, 0, "st", 0x17), "\x1b[1;3H\x1b[16X"},
        ExactCase{"FewBlanksAreWritten", kTextRow, With(kTextRow, 3, 0, "  ", 0x17), "\x1b[1;4H  "},
        ExactCase{"PenChangeSetsOnlyTheColourThatDiffers", kTextRow,
                  With(kTextRow, 5, 0, "X", 0x1F), "\x1b[1;6H\x1b[97mX"},
        ExactCase{"BlinkEndedSetsThePenWhole", Blinking(With(kBlueRow, 0, 0, "a", 0x97)),
                  Blinking(With(kBlueRow, 0, 0, "b", 0x17)), "\x1b[1H\x1b[0;37;44mb"},
        ExactCase{"MonochromeBlanksAreWritten", Monochrome(kTextRow),
                  Monochrome(With(kBlueRow, 0, 0, "abcd", 0x17)), "\x1b[1;5H                "}),
    [](const testing::TestParamInfo<ExactCase>& case_info) {
      return std::string(case_info.param.name);
    });

// A window 20 columns wide between a status row above and below: a frame column, the text of
// `lines` from column `offset` on, and a scroll bar column in a pen of its own.
Frame NarrowWindow(const std::vector<std::string>& lines, int offset) {
  constexpr int kColumns = 20;
  Frame frame = Blank(kColumns, static_cast<int>(lines.size()) + 2, kText);
  Put(frame, 0, 0, " File", kStatus);
  Put(frame, 0, frame.rows - 1, " line 1", kStatus);
  for (int row = 1; row < frame.rows - 1; ++row) {
    const std::string& line = lines[static_cast<size_t>(row - 1)];
    Put(frame, 0, row, "\xBA", kText);
    Put(frame, 1, row, line.substr(std::min(line.size(), static_cast<size_t>(offset)), 18), kText);
    Put(frame, kColumns - 1, row, "\xB1", 0x31);
  }
  return frame;
}

// Cut at the window's right edge, reaching it, blank, short and in between.
const std::vector<std::string> kShiftedLines = {
    "a line cut at the window's edge", "reaches the edge 1", "", "short", "a middle line here"};
// Lines whose first four rows then scroll up a row.
const std::vector<std::string> kUnscrolledLines = {"a line cut at the window's edge",
                                                   "reaches the edge 1",
                                                   "a middle line here",
                                                   "another long line",
                                                   "the fifth is long",
                                                   "short"};
const std::vector<std::string> kScrolledLines = {"reaches the edge 1", "a middle line here",
                                                 "another long line",  "new",
                                                 "the fifth is long",  "short"};

// The lines a row down from kUnscrolledLines.
const std::vector<std::string> kLinesBelow = {
    "reaches the edge 1", "a middle line here", "another long line", "the fifth is long", "short",
    "and one more line"};

struct ShiftCase {
  const char* name;
  std::vector<Frame> frames;  // painted in turn
  std::string bytes;          // of the last, between the synchronised update's brackets
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << c.name;
}

class ColumnShiftWithoutMargins : public testing::TestWithParam<ShiftCase> {};

// On a terminal without side margins, whatever it leaves in the cell a deletion vacates at a
// row's end.
TEST_P(ColumnShiftWithoutMargins, TakesTheseBytesAndLeavesTheFrame) {
  for (const TerminalKind& kind : {kDefaultWithoutMargins, kFillingUnannounced}) {
    host::ScreenPainter painter = PainterFor(kind);
    const Frame& first = GetParam().frames.front();
    terminal_model::Screen screen(first.columns, first.rows, kind.behaviour);
    std::string out;
    for (const Frame& frame : GetParam().frames) {
      out = painter.Paint(frame);
      screen.Feed(out);
      EXPECT_TRUE(Shows(screen, frame)) << kind.name;
    }
    EXPECT_EQ(out, "\x1b[?2026h" + GetParam().bytes + "\x1b[?2026l") << kind.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Painting, ColumnShiftWithoutMargins,
    testing::Values(
        // A deletion at the interior's left on each row but the blank one, line feeds going
        // down, then an insertion at its right, the cut line's new cell written at once.
        ShiftCase{"RightIsTwoPassesDownTheRows",
                  {NarrowWindow(kShiftedLines, 0), NarrowWindow(kShiftedLines, 1)},
                  "\x1b[2;2H\x1b[P\n\x1b[P\n\n\x1b[P\n\x1b[P"
                  "\x1b[2;19H\x1b[@\x1b[93;44mw\b\n\x1b[@\n\n\x1b[@\n\x1b[@"},
        ShiftCase{"LeftIsTheMirror",
                  {NarrowWindow(kShiftedLines, 1), NarrowWindow(kShiftedLines, 0)},
                  "\x1b[2;19H\x1b[P\n\x1b[P\n\n\x1b[P\n\x1b[P"
                  "\x1b[2;2H\x1b[@\x1b[93;44ma\b\n\x1b[@r\b\n\n\x1b[@s\b\n\x1b[@a"},
        // The region a scroll left set ends above the last row: some terminals would not
        // delete or insert outside it, and a line feed at its foot would scroll it.
        ShiftCase{"ScrollRegionNotAroundTheRowsIsReset",
                  {NarrowWindow(kUnscrolledLines, 0), NarrowWindow(kScrolledLines, 0),
                   NarrowWindow(kScrolledLines, 1)},
                  "\x1b[r\x1b[2;2H\x1b[P\n\x1b[P\n\x1b[P\n\x1b[P\n\x1b[P\n\x1b[P"
                  "\x1b[2;19H\x1b[93;44m\x1b[@\n\x1b[@\n\x1b[@\n\x1b[@\n\x1b[@\n\x1b[@"},
        // A line down the whole window leaves the region around all its rows.
        ShiftCase{"ScrollRegionAroundTheRowsIsKept",
                  {NarrowWindow(kUnscrolledLines, 0), NarrowWindow(kLinesBelow, 0),
                   NarrowWindow(kLinesBelow, 1)},
                  "\x1b[2;2H\x1b[P\n\x1b[P\n\x1b[P\n\x1b[P\n\x1b[P\n\x1b[P"
                  "\x1b[2;19H\x1b[93;44m\x1b[@\n\x1b[@\n\x1b[@\n\x1b[@\n\x1b[@\n\x1b[@"}),
    [](const testing::TestParamInfo<ShiftCase>& case_info) {
      return std::string(case_info.param.name);
    });

TEST(Painting, BlankScreenIsOneEraseInItsColour) {
  host::ScreenPainter painter;
  EXPECT_EQ(painter.Paint(Blank(80, 25, 0x1F)),
            "\x1b[?2026h\x1b[0;97;44m\x1b[2J\x1b[?25l\x1b[?2026l");
}

struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> environment;
  bool moved_in_cells_take_pen;
};

// The painter counts on the cells a scroll brings in only where the terminal is known to fill
// them with the pen's background; kitty does not, and inside tmux it is tmux that draws them.
TEST(PaintingTraits, MovedInCellsAreTrustedOnlyWhereKnown) {
  const std::vector<EnvironmentCase> cases = {
      {"xterm", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"}}, true},
      {"vte", {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7002"}}, true},
      {"linux console", {{"TERM", "linux"}}, true},
      {"tmux in kitty",
       {{"TERM", "tmux-256color"}, {"TMUX", "socket,1,0"}, {"KITTY_WINDOW_ID", "1"}},
       true},
      {"kitty", {{"TERM", "xterm-kitty"}, {"KITTY_WINDOW_ID", "1"}}, false},
      {"kitty with another TERM", {{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "1"}}, false},
      {"unknown", {{"TERM", "xterm-256color"}}, false},
  };
  for (const EnvironmentCase& c : cases) {
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(host::TraitsFromEnvironment(lookup, "").moved_in_cells_take_pen,
              c.moved_in_cells_take_pen)
        << c.name;
  }
}

}  // namespace
