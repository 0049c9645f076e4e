// What reaches the screen: the desktop's background, window frames in their states, shadows,
// and drawing clipped by the windows in front, restored when they move away.
#include <gtest/gtest.h>

#include <string>

#include "platform/program_fixture.h"
#include "platform/views/tdesktop.h"
#include "platform/views/twindow.h"
#include "support/golden_screen.h"

namespace {

std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

class DrawingTest : public ProgramTest {
 protected:
  TWindow* Open(const TRect& r, const char* title, int number) {
    auto* w = new TWindow(r, title, number);
    Desktop->Insert(w);
    return w;
  }
};

TEST_F(DrawingTest, TheDesktopShowsItsPatternEverywhere) {
  for (int row : {0, 12, 24}) EXPECT_EQ(Row(row), Repeat('\xB0', 80)) << row;
  EXPECT_EQ(host_.AttributeAt(0, 0), 0x71);  // application palette entry 1
}

TEST_F(DrawingTest, AnActiveWindowHasDoubleLinesIconsTitleAndNumber) {
  Open(TRect(10, 5, 40, 15), "One", 1);
  // The bottom right corner is the resize corner; the close icon is in the icon colour.
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 5}, R"(
╔═[■]═══════ One ══════1═[↑]═╗
║                            ║)",
                                    R"(
f..i)",
                                    {{'f', 0x1F}, {'i', 0x1A}}));
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 14}, "╚═══════════════════════════─┘"));
}

// A window wider than a draw buffer keeps its cells in a buffer of its own width: its frame and
// interior fill no more of that than a draw buffer holds, and the screen shows its left part.
TEST_F(DrawingTest, AWindowWiderThanADrawBufferReadsNoCellPastIt) {
  Open(TRect(0, 2, 200, 6), "Wide", wnNoNumber);
  std::string top = "╔═[■]";
  for (int i = 0; i < 75; ++i) top += "═";
  EXPECT_TRUE(golden::ScreenMatches(host_, {0, 2}, top));
  EXPECT_TRUE(golden::ScreenMatches(host_, {0, 3}, "║" + Repeat(' ', 79)));
}

TEST_F(DrawingTest, AWindowCastsAShadowThatKeepsTheCharactersBelow) {
  Open(TRect(10, 5, 40, 15), "One", 1);
  // Two columns wide: the desktop's pattern in the shadow colour, then the desktop's colour.
  EXPECT_TRUE(golden::ScreenMatches(host_, {40, 6}, "░░░", "ssd", {{'s', 0x08}, {'d', 0x71}}));
  EXPECT_EQ(host_.AttributeAt(41, 14), 0x08);
  EXPECT_EQ(host_.AttributeAt(40, 5), 0x71);  // starting one row down
  EXPECT_EQ(host_.AttributeAt(12, 15), 0x08);
  EXPECT_EQ(host_.AttributeAt(11, 15), 0x71);  // and two columns in
}

TEST_F(DrawingTest, AWindowInFrontHidesWhatIsBehindItUntilItMovesAway) {
  TWindow* back = Open(TRect(10, 5, 40, 15), "Back", 1);
  TWindow* front = Open(TRect(30, 8, 60, 18), "Front", 2);
  // The back window turned passive (single lines, in the passive frame colour); the front one
  // covers its right part.
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 5}, "┌", "p", {{'p', 0x17}}));
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 10}, "│                   ║         "));

  TRect away(45, 8, 75, 18);
  front->Locate(away);
  // The back window's shadow is back, two columns wide, beside the moved window.
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 10}, "│                            │░░░░░║",
                                    "..............................ssdd.",
                                    {{'s', 0x08}, {'d', 0x71}}));

  back->Select();  // to the front again, over the other window's shadow
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 5}, "╔"));
  EXPECT_TRUE(golden::ScreenMatches(host_, {45, 8}, "┌"));
}

// A window behind meets the front one's shadow and nothing else of it: drawn again, it stays
// darkened where the shadow falls.
TEST_F(DrawingTest, AWindowRedrawnUnderOnlyTheShadowOfAnotherStaysDarkenedThere) {
  TWindow* back = Open(TRect(40, 6, 60, 16), "Back", 1);
  Open(TRect(10, 5, 40, 15), "Front", 2);  // its shadow: columns 40 and 41, rows 6 to 15
  back->DrawView();
  EXPECT_TRUE(golden::ScreenMatches(host_, {39, 10}, "║│  ", "fssb",
                                    {{'f', 0x1F}, {'s', 0x08}, {'b', 0x17}}));
  EXPECT_TRUE(golden::ScreenMatches(host_, {40, 15}, "└─", "ss", {{'s', 0x08}}));
}

TEST_F(DrawingTest, ClosingAWindowRestoresWhatItCovered) {
  Open(TRect(10, 5, 40, 15), "Back", 1);
  TWindow* front = Open(TRect(30, 8, 60, 18), "Front", 2);
  Message(front, evCommand, cmClose, nullptr);  // destroys it
  EXPECT_TRUE(golden::ScreenMatches(host_, {10, 10}, "║                            ║░░░░░"));
  EXPECT_EQ(Row(17), Repeat('\xB0', 80));
}

TEST_F(DrawingTest, TheFocusedViewsCursorShowsOnTheScreenWhileItIsFocused) {
  TWindow* window = Open(TRect(10, 5, 40, 15), "Edit", 1);
  auto* field = new TView(TRect(1, 1, 20, 5));
  field->Options |= ofSelectable;
  window->Insert(field);
  field->ShowCursor();
  field->SetCursor(3, 1);
  EXPECT_TRUE(host_.Cursor().visible);
  EXPECT_EQ(host_.Cursor().row, 7);
  EXPECT_EQ(host_.Cursor().column, 14);
  const int normal_start = host_.Cursor().start_line;
  field->BlockCursor();
  EXPECT_LT(host_.Cursor().start_line, normal_start);

  TWindow* other = Open(TRect(0, 0, 30, 10), "Other", 2);  // takes the focus
  EXPECT_FALSE(host_.Cursor().visible);
  delete other;
  EXPECT_TRUE(host_.Cursor().visible);
  field->SetCursor(25, 1);  // outside the view
  EXPECT_FALSE(host_.Cursor().visible);
}

}  // namespace
