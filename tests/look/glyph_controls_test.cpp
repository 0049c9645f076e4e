// The program's controls in a dialog on the headless machine: the check boxes' glyph boxes.
#include <gtest/gtest.h>

#include "look/glyph_check_boxes.h"
#include "look/look_program.h"
#include "platform/dialogs/tdialog.h"
#include "support/golden_screen.h"

namespace {

class GlyphControlsTest : public LookProgramTest {};

TEST_F(GlyphControlsTest, CheckBoxesDrawTheBoxAndMarksOfTheGlyphSet) {
  struct Case {
    bool glyphs_loaded;
    const char* picture;
  };
  const Case cases[] = {
      {true, R"(
 ╠╦╣ Bold  
 ╠╬╣ Italic)"},
      {false, R"(
 [ ] Bold  
 [X] Italic)"},
  };
  for (const Case& c : cases) {
    app_.reset();
    StartProgram(c.glyphs_loaded);
    auto* dialog = new TDialog(TRect(10, 5, 40, 10), "Styles");
    auto* boxes =
        new TGlyphCheckBoxes(TRect(2, 2, 20, 4), NewSItem("~B~old", NewSItem("~I~talic")));
    boxes->Value = 2;
    dialog->Insert(boxes);
    Check([&] {
      EXPECT_TRUE(golden::ScreenMatches(host_, {12, 7}, c.picture)) << c.glyphs_loaded;
    });
    QueueKeys({kbEsc});
    app_->ExecuteDialog(dialog, nullptr);
  }
}

}  // namespace
