/*
 * Runs the viewer on the headless machine and checks what the text area and the line and column
 * indicator show, and how keys move the text. A test queues keys and checks in the order they are
 * to happen, and nothing acts on them until Run starts the viewer. The checks copy what they see
 * into locals, which are compared after Run returns. The last key queued is an Esc that ends the
 * program, so Run can return 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/frame_glyphs.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_fixture.h"

namespace {

// Where the window's parts are on the 80 by 25 screen: the window spans columns 13 to 66 and
// rows 5 to 16; the interior is 52 by 9 from (14, 7); the indicator 14 cells from (15, 16).
constexpr int kInteriorColumn = 14;
constexpr int kInteriorRow = 7;
constexpr int kInteriorWidth = 52;
constexpr int kInteriorHeight = 9;
constexpr int kIndicatorColumn = 15;
constexpr int kIndicatorRow = 16;
// Cells 15 to 28 of the window's bottom row, which is row 16; column 14, just left of them, still
// belongs to the frame and serves as the reference for its look.
constexpr int kIndicatorWidth = 14;

// A key code has the scan code in its high byte and the character in its low byte: 10h is the Q
// key, 11h the control character Ctrl+Q.
constexpr uint16_t kCtrlQ = 0x1011;

class InteriorTest : public ViewerTest {
 protected:
  // Reads the screen as it is at the moment of the call, so it belongs inside a Check, while the
  // window is up.
  std::string IndicatorText() const {
    std::string text;
    for (int i = 0; i < kIndicatorWidth; ++i) {
      text += static_cast<char>(host_.CharacterAt(kIndicatorColumn + i, kIndicatorRow));
    }
    return text;
  }
  // The indicator's 14 cells with the window's bottom line where the text leaves room.
  static std::string IndicatorShowing(const std::string& text, int set) {
    std::string cells(kIndicatorWidth, FrameChars[set][5]);
    // The text is placed so that its colon falls on index 7. " 1234:56 " has the colon at index 5
    // and starts at cell 2; " 1:1 " has it at 2 and starts at cell 5. The text needs a colon no
    // later than index 7, and it must end within the 14 cells or the string would grow.
    return cells.replace(static_cast<size_t>(7 - text.find(':')), text.size(), text);
  }
  // The scroll offsets after `keys` (plain characters given as codes below 100h), from `start`.
  TPoint DeltaAfter(const std::string& file, TPoint start, const std::vector<uint16_t>& keys) {
    // No scroll position is negative, so a check that did not run shows up as a mismatch.
    TPoint delta{-1, -1};
    // The interior exists only while the viewer runs, so the starting position is set by a queued
    // step and not here directly.
    Check([start] { Interior()->ScrollTo(start.x, start.y); });
    QueueKeys(keys);
    Check([&] { delta = Interior()->Delta; });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0);
    return delta;
  }
};

TEST_F(InteriorTest, ShowsEveryByteAsOneCell) {
  const std::string line("a\tb\x01\x1B[2Jc\x0D", 9);
  // The second line is 255 characters, as long as a stored line gets, with the Z in the last
  // place. At the left edge the 52nd cell shows a dot; after End the text has moved by 255 - 52 =
  // 203 columns and the same cell shows the Z.
  WriteFile("bytes.txt", line + "\n" + std::string(254, '.') + "Z\n");
  std::string shown;
  char last_shown = 0;
  Check([&] {
    // Eight bytes must fill exactly eight cells: a tab expanded to blanks or an escape sequence
    // acted upon would shift or remove the characters after it.
    for (int i = 0; i < 8; ++i)
      shown += static_cast<char>(host_.CharacterAt(kInteriorColumn + i, kInteriorRow));
    last_shown = static_cast<char>(
        host_.CharacterAt(kInteriorColumn + kInteriorWidth - 1, kInteriorRow + 1));
  });
  host_.QueueKey(kbEnd);
  Check([&] {
    EXPECT_EQ(host_.CharacterAt(kInteriorColumn + kInteriorWidth - 1, kInteriorRow + 1), 'Z');
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({PathOf("bytes.txt")}), 0);
  // The CR ended the line; everything before it is shown as it is.
  EXPECT_EQ(shown, std::string("a\tb\x01\x1B[2J", 8));
  EXPECT_EQ(last_shown, '.');
}

TEST_F(InteriorTest, IndicatorShowsLineAndColumnWithTheColonOnItsEighthCell) {
  std::string contents;
  for (int i = 0; i < 2000; ++i) contents += std::string(120, 'x') + "\r\n";
  WriteFile("wide.txt", contents);
  WriteFile("empty.txt", "");
  // Offsets count from 0 and the indicator from 1: (55, 1233) reads 1234:56. An empty file still
  // reads 1:1.
  const struct {
    const char* file;
    TPoint delta;
    const char* text;
  } cases[] = {
      {"wide.txt", {0, 0}, " 1:1 "},
      {"wide.txt", {55, 1233}, " 1234:56 "},
      {"empty.txt", {0, 0}, " 1:1 "},
  };
  for (const auto& c : cases) {
    std::string shown;
    Check([&] {
      Interior()->ScrollTo(c.delta.x, c.delta.y);
      // Read in the same step as the scrolling, before the program handles another event: the
      // indicator has to be redrawn by ScrollTo itself.
      shown = IndicatorText();
    });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({PathOf(c.file)}), 0);
    EXPECT_EQ(shown, IndicatorShowing(c.text, 0)) << c.text;
  }
}

// The indicator continues the frame's bottom edge in the window's state: active, and being
// moved.
TEST_F(InteriorTest, IndicatorLooksLikeTheBottomEdgeWhileTheWindowMoves) {
  const std::string file = WriteNumberedLines("lines.txt", 20);
  // Compares the indicator's first cell with the frame cell beside it. The text 1:1 starts further
  // right, so that first cell holds only the fill.
  const auto same_as_edge = [this](const char* state) {
    const int edge = kIndicatorColumn - 1;
    EXPECT_EQ(host_.CharacterAt(kIndicatorColumn, kIndicatorRow),
              host_.CharacterAt(edge, kIndicatorRow))
        << state;
    EXPECT_EQ(host_.AttributeAt(kIndicatorColumn, kIndicatorRow),
              host_.AttributeAt(edge, kIndicatorRow))
        << state;
  };
  uint8_t active_attribute = 0;
  uint8_t moving_attribute = 0;
  Check([&] {
    same_as_edge("active");
    active_attribute = host_.AttributeAt(kIndicatorColumn, kIndicatorRow);
  });
  host_.QueueKey(kbCtrlF5);
  Check([&] {
    same_as_edge("moving");
    moving_attribute = host_.AttributeAt(kIndicatorColumn, kIndicatorRow);
  });
  // The first Esc ends the moving, the second the program.
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  // Guards the comparison above: if moving did not change the frame's colour, an indicator that
  // ignored the state would pass too.
  EXPECT_NE(active_attribute, moving_attribute);
}

// With plain frames the three states draw different lines: the indicator goes with the frame
// when the window is shown inactive behind a message.
class PlainLookInteriorTest : public ViewerTest {
 protected:
  // The screen stays 80 by 25, so the positions above hold here as well.
  PlainLookInteriorTest() : ViewerTest({80, 25, false, false}) {}
};

TEST_F(PlainLookInteriorTest, IndicatorLooksLikeTheBottomEdgeWhenInactive) {
  const std::string file = WriteNumberedLines("lines.txt", 20);
  uint8_t active_fill = 0;
  uint8_t inactive_fill = 0;
  uint8_t inactive_edge = 0;
  Check([&] { active_fill = host_.CharacterAt(kIndicatorColumn, kIndicatorRow); });
  host_.QueueKey(kbF1);
  Check([&] {
    inactive_fill = host_.CharacterAt(kIndicatorColumn, kIndicatorRow);
    inactive_edge = host_.CharacterAt(kIndicatorColumn - 1, kIndicatorRow);
  });
  // Enter closes the message; only then does Esc reach the window and end the program.
  host_.QueueKey(kbEnter);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_EQ(active_fill, static_cast<uint8_t>(FrameChars[0][5]));
  // The fill comes from glyph set 1 for an inactive window and from set 0 for the active one.
  EXPECT_EQ(inactive_fill, static_cast<uint8_t>(FrameChars[1][5]));
  EXPECT_EQ(inactive_fill, inactive_edge);
  EXPECT_NE(active_fill, inactive_fill);
}

class TallInteriorTest : public ViewerTest {
 protected:
  TallInteriorTest() : ViewerTest({132, 60}) {}
};

// A zoomed window on a tall, wide screen has more rows than the interior gathers into one write:
// every row, down to the bottom one, shows its own line in full and blanks after it.
TEST_F(TallInteriorTest, EveryRowOfATallWindowShowsItsOwnLine) {
  const std::string file = WriteNumberedLines("tall.txt", 100);
  host_.QueueKey(kbF5);
  host_.QueueKey(kbDown);
  Check([this] {
    const TViewerInterior* interior = Interior();
    // The zoomed window has moved, so the interior's place is asked for and not taken from the
    // constants.
    const TPoint at = interior->MakeGlobal({0, 0});
    ASSERT_GT(interior->Size.y, 40);
    for (int row = 0; row < interior->Size.y; ++row) {
      std::string line = "line " + std::to_string(row + 2);
      // Padding to the full width makes the comparison cover the blanks after the text, where
      // remains of another row would show.
      line.resize(static_cast<size_t>(interior->Size.x), ' ');
      EXPECT_EQ(host_.RowText(at.y + row).substr(static_cast<size_t>(at.x), line.size()), line)
          << "row " << row;
    }
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

TEST_F(InteriorTest, EmptyFileShowsBlanks) {
  WriteFile("empty.txt", "");
  bool blank = false;
  Check([&] {
    // Set to true only here, so the test fails if this check does not run.
    blank = true;
    for (int row = 0; row < kInteriorHeight; ++row) {
      blank &= host_.RowText(kInteriorRow + row).substr(kInteriorColumn, kInteriorWidth) ==
               std::string(kInteriorWidth, ' ');
    }
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({PathOf("empty.txt")}), 0);
  EXPECT_TRUE(blank);
}

TEST_F(InteriorTest, CtrlQPairsMoveToTheEdges) {
  std::string contents;
  for (int i = 0; i < 100; ++i) contents += std::string(80, 'w') + "\r\n";
  const std::string file = WriteFile("wide.txt", contents);
  // Away from all four edges, which are 0 and 28 across and 0 and 91 down, so that a move towards
  // any of them can be seen.
  const TPoint start{10, 50};
  const struct {
    const char* name;
    uint16_t second_key;
    TPoint delta;
  } cases[] = {
      {"C: last page", 'c', {0, 100 - kInteriorHeight}},
      {"D: right end", 'D', {80 - kInteriorWidth, 50}},
      {"R: first line", 'r', {0, 0}},
      {"R in capitals", 'R', {0, 0}},
      {"S: left edge", 's', {0, 50}},
      {"Ctrl+R does nothing", 0x1312, start},
      {"another letter does nothing", 'x', start},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeltaAfter(file, start, {kCtrlQ, c.second_key}), c.delta) << c.name;
  }
}

TEST_F(InteriorTest, CtrlQDOnNarrowTextStaysWhereItIs) {
  const std::string file = WriteNumberedLines("narrow.txt", 40);
  // The longest line has 7 characters, so 7 - 52 would put the right end at a negative column; the
  // offset has to stay at 0.
  EXPECT_EQ(DeltaAfter(file, {0, 20}, {kCtrlQ, 'd'}), (TPoint{0, 20}));
}

TEST_F(InteriorTest, ScrollBarsTakeTheScrollingKeys) {
  std::string contents;
  for (int i = 0; i < 100; ++i) contents += std::string(80, 'w') + "\r\n";
  const std::string file = WriteFile("wide.txt", contents);
  // PgDn moves by 8 of the 9 rows, so the bottom line becomes the top one. End stops at 80 - 52 =
  // 28 and Ctrl+PgDn at 100 - 9 = 91.
  const struct {
    const char* name;
    std::vector<uint16_t> keys;
    TPoint delta;
  } cases[] = {
      {"Down", {kbDown}, {0, 1}},
      {"PgDn", {kbPgDn}, {0, kInteriorHeight - 1}},
      {"Ctrl+PgDn", {kbCtrlPgDn}, {0, 100 - kInteriorHeight}},
      {"Ctrl+PgDn then Ctrl+PgUp", {kbCtrlPgDn, kbCtrlPgUp}, {0, 0}},
      {"End", {kbEnd}, {80 - kInteriorWidth, 0}},
      {"End then Home", {kbEnd, kbHome}, {0, 0}},
      {"Right", {kbRight}, {1, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(DeltaAfter(file, {0, 0}, c.keys), c.delta) << c.name;
}

// The Ctrl+Q key pairs stand for commands the menu does not have.
TEST_F(InteriorTest, CtrlQFOpensFindAndCtrlLSearchesAgain) {
  const std::string file = WriteNumberedLines("lines.txt", 20);
  bool find_shown = false;
  bool not_found_shown = false;
  host_.QueueKey(kCtrlQ);
  host_.QueueText("f");
  // The dialog's title is on screen row 6, its top row.
  Check([&] { find_shown = host_.ScreenText()[6].find("Find") != std::string::npos; });
  host_.QueueKey(kbEsc);
  host_.QueueKey(0x260C);  // Ctrl+L, with no search text yet
  Check([&] {
    not_found_shown = host_.RowText(10).find("Search string not found.") != std::string::npos;
  });
  host_.QueueKey(kbEnter);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_TRUE(find_shown);
  EXPECT_TRUE(not_found_shown);
}

TEST_F(InteriorTest, SearchCommandsAreOffWhileAMessageIsUp) {
  const std::string file = WriteNumberedLines("lines.txt", 20);
  bool enabled_before = false;
  // Each flag starts as the opposite of what is expected, so a check that does not run cannot pass
  // for a good result.
  bool enabled_behind_box = true;
  bool enabled_after = false;
  Check([&] { enabled_before = TView::CommandEnabled(cmFindText); });
  host_.QueueKey(kbF1);
  Check([&] { enabled_behind_box = TView::CommandEnabled(cmFindText); });
  host_.QueueKey(kbEnter);
  Check([&] { enabled_after = TView::CommandEnabled(cmFindText); });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_TRUE(enabled_before);
  EXPECT_FALSE(enabled_behind_box);
  EXPECT_TRUE(enabled_after);
}

}  // namespace
