/*
 * Checks on the emulated screen how wrapped text is laid out, coloured and dragged by the mouse.
 * The layout tests put one text view inside a dialog's frame and compare only the cells of that
 * view, trailing blanks included, with a picture; some also compare a second picture of the colour
 * attributes. The drag tests script a press, a move and a release, then compare the dialog's
 * bounds.
 */
#include "look/wrap_text.h"

#include <gtest/gtest.h>

#include "look/glyph_dialog.h"
#include "look/hint_window.h"
#include "look_fixture.h"
#include "support/golden_screen.h"

namespace {

class WrapTextTest : public LookTest {
 protected:
  // `text` in a view of `width` by `height` at (1, 1) of a dialog at the screen's top left.
  void Show(std::string_view text, int width, int height) {
    // The two extra columns and rows are the frame, so a 10 by 4 view lies in a 12 by 6 dialog.
    auto* dialog = new TGlyphDialog(TRect(0, 0, width + 2, height + 2), "");
    dialog->Insert(new TWrapText(TRect(1, 1, width + 1, height + 1), text));
    Desktop->Insert(dialog);
  }
};

TEST_F(WrapTextTest, CentresTheHintRowsAndHighlightsEnter) {
  Show(HintText, 31, 4);
  EXPECT_TRUE(golden::ScreenMatches(host_, {1, 1}, R"(
                               
   Move dialog using arrows.   
    Press enter when done.     
                               )",
                                    R"(
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnhhhhhnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)",
                                    {{'n', 0x9F}, {'h', 0x9E}}));
}

TEST_F(WrapTextTest, BreaksBeforeTheWordThatOverrunsAndCutsAWordLongerThanTheRow) {
  // After "one two " 8 of the 10 cells are used and "three" would need 13, so it moves down whole.
  // The 16 letters fit no row and are cut into 10 and 6.
  Show("one two three abcdefghijklmnop", 10, 4);
  EXPECT_TRUE(golden::ScreenMatches(host_, {1, 1}, R"(
one two   
three     
abcdefghij
klmnop    )"));
}

TEST_F(WrapTextTest, CrAndCrLfEndALineButLfAloneDoesNot) {
  Show("one\rtwo\r\nthree\nfour", 12, 4);
  EXPECT_TRUE(golden::ScreenMatches(host_, {1, 1}, R"(
one         
two         
three◙four  
            )"));
}

TEST_F(WrapTextTest, CentringLastsUntilTheParagraphEnds) {
  // The literal is in two pieces because a hex escape takes in every hex digit after it, and "aa"
  // would become part of \x03.
  Show(
      "\x03"
      "aa bb cc dd\rleft",
      7, 4);
  EXPECT_TRUE(golden::ScreenMatches(host_, {1, 1}, R"(
 aa bb 
 cc dd 
left   
       )"));
}

// "~ab~ cd ef" takes 8 cells but counts 10 characters toward the row's 8.
TEST_F(WrapTextTest, HighlightMarksCountTowardTheRowWidth) {
  Show("~ab~ cd ef", 8, 2);
  EXPECT_TRUE(golden::ScreenMatches(host_, {1, 1}, R"(
ab cd   
ef      )",
                                    R"(
hhnnnnnn
nnnnnnnn)",
                                    {{'n', 0x9F}, {'h', 0x9E}}));
}

class WrapTextDragTest : public LookTest {
 protected:
  // A message in a dialog at (10, 5) to (40, 12), pressed at (20, 8) and let go 3 columns
  // right and 2 rows down.
  TRect DragByTheText(uint8_t flags) {
    auto* dialog = new TGlyphDialog(TRect(10, 5, 40, 12), "");
    dialog->Flags = flags;
    dialog->Insert(new TWrapText(TRect(2, 2, 28, 4), "Drag me"));
    Desktop->Insert(dialog);
    // The view covers columns 12 to 37 and rows 7 and 8 of the screen, so this press lands on it
    // and not on the title line in row 5.
    host_.QueueMouseDown(20, 8);
    host_.QueueMouseMove(23, 10);
    host_.QueueMouseUp(23, 10);
    RunScript();
    return dialog->GetBounds();
  }
};

TEST_F(WrapTextDragTest, PressOnTheTextDragsAMovableWindow) {
  EXPECT_EQ(DragByTheText(wfMove), TRect(13, 7, 43, 14));
}

TEST_F(WrapTextDragTest, WindowThatCannotMoveStays) {
  EXPECT_EQ(DragByTheText(wfClose), TRect(10, 5, 40, 12));
}

}  // namespace
