// What reaches the screen: the desktop's background, window frames in their states, shadows,
// and drawing clipped by the windows in front, restored when they move away.
#include <gtest/gtest.h>

#include <string>

#include "platform/program_fixture.h"
#include "platform/views/tdesktop.h"
#include "platform/views/twindow.h"

namespace {

const std::string kShade(1, '\xB0');  // the desktop's pattern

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
  const std::string top =
      "\xC9\xCD[\xFE]" + Repeat('\xCD', 7) + " One " + Repeat('\xCD', 6) + "1\xCD[\x18]\xCD\xBB";
  EXPECT_EQ(Cells(5, 10, 40), top);
  EXPECT_EQ(Cells(6, 10, 40), "\xBA" + Repeat(' ', 28) + "\xBA");
  EXPECT_EQ(Cells(14, 10, 40), "\xC8" + Repeat('\xCD', 27) + "\xC4\xD9");  // resize corner
  EXPECT_EQ(host_.AttributeAt(10, 5), 0x1F);                               // active frame
  EXPECT_EQ(host_.AttributeAt(13, 5), 0x1A);  // the icon in the icon colour
}

TEST_F(DrawingTest, AWindowCastsAShadowThatKeepsTheCharactersBelow) {
  Open(TRect(10, 5, 40, 15), "One", 1);
  EXPECT_EQ(Cells(6, 40, 43), kShade + kShade + kShade);
  EXPECT_EQ(host_.AttributeAt(40, 6), 0x08);
  EXPECT_EQ(host_.AttributeAt(41, 14), 0x08);
  EXPECT_EQ(host_.AttributeAt(42, 6), 0x71);  // two columns wide
  EXPECT_EQ(host_.AttributeAt(40, 5), 0x71);  // starting one row down
  EXPECT_EQ(host_.AttributeAt(12, 15), 0x08);
  EXPECT_EQ(host_.AttributeAt(11, 15), 0x71);  // and two columns in
}

TEST_F(DrawingTest, AWindowInFrontHidesWhatIsBehindItUntilItMovesAway) {
  TWindow* back = Open(TRect(10, 5, 40, 15), "Back", 1);
  TWindow* front = Open(TRect(30, 8, 60, 18), "Front", 2);
  // The back window turned passive (single lines); the front one covers its right part.
  EXPECT_EQ(Cells(5, 10, 11), "\xDA");
  EXPECT_EQ(Cells(10, 10, 40), "\xB3" + Repeat(' ', 19) + "\xBA" + Repeat(' ', 9));
  EXPECT_EQ(host_.AttributeAt(10, 5), 0x17);  // passive frame colour

  TRect away(45, 8, 75, 18);
  front->Locate(away);
  EXPECT_EQ(Cells(10, 10, 45),
            "\xB3" + Repeat(' ', 28) + "\xB3" + kShade + kShade + kShade + kShade + kShade);
  EXPECT_EQ(host_.AttributeAt(40, 10), 0x08);  // the back window's shadow is back
  EXPECT_EQ(host_.AttributeAt(42, 10), 0x71);
  EXPECT_EQ(Cells(10, 45, 46), "\xBA");

  back->Select();  // to the front again, over the other window's shadow
  EXPECT_EQ(Cells(5, 10, 11), "\xC9");
  EXPECT_EQ(Cells(8, 45, 46), "\xDA");
}

TEST_F(DrawingTest, ClosingAWindowRestoresWhatItCovered) {
  Open(TRect(10, 5, 40, 15), "Back", 1);
  TWindow* front = Open(TRect(30, 8, 60, 18), "Front", 2);
  Message(front, evCommand, cmClose, nullptr);  // destroys it
  EXPECT_EQ(Cells(10, 10, 45),
            "\xBA" + Repeat(' ', 28) + "\xBA" + kShade + kShade + kShade + kShade + kShade);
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
