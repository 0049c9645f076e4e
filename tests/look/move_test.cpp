/*
 * Moves a window by keyboard from its system menu and checks the hint window, the dragging frame
 * and the place where the window ends up. The MoveTest cases queue the menu choice, a check during
 * the move, the arrows and Enter; RunScript then plays them through the program's own loop, so the
 * final bounds are read after it. They run with the glyph set and in the plain style. The
 * HintWindowTest cases build a hint window directly and look at its fields without running the
 * program.
 */
#include <gtest/gtest.h>

#include <functional>

#include "look/glyph_dialog.h"
#include "look/hint_window.h"
#include "look/wrap_text.h"
#include "look_fixture.h"
#include "platform/views/tframe.h"
#include "support/golden_screen.h"

namespace {

// Null when no view is on top or the top view is something else, so it also tells that the hint is
// gone.
THintWindow* HintOnTop() {
  return dynamic_cast<THintWindow*>(TView::TheTopView);
}

// The hint window of an 80 by 25 screen, centred at (23, 9): grey, "enter" in red.
constexpr golden::Origin kHintOrigin{23, 9};
const golden::Legend kHintColours = {{'n', 0x7F}, {'h', 0x74}};
// Serves both styles, which differ in characters but not in colours. The five 'h' cells are
// columns 11 to 15 of the fourth row, where "enter" stands.
constexpr const char* kHintAttributes = R"(
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnhhhhhnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)";

struct HintCase {
  const char* name;
  Glyphs glyphs;
  const char* picture;
};

class MoveTest : public LookTest, public testing::WithParamInterface<HintCase> {
 protected:
  MoveTest() : LookTest(GetParam().glyphs) {}

  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  // "~M~ove" from the system menu.
  void ChooseMove() {
    host_.QueueKey(kbAltF10);
    host_.QueueText("m");
  }

  // Created after LookTest has built the application, and inserted by the test itself, so that a
  // test can change its flags first.
  TGlyphDialog* dialog_ = new TGlyphDialog(TRect(2, 2, 22, 8), "Moved");
};

TEST_P(MoveTest, HintWindowTellsHowToMoveWhileTheArrowsMoveTheWindow) {
  Desktop->Insert(dialog_);
  ChooseMove();
  Check([this] {
    ASSERT_NE(HintOnTop(), nullptr);
    EXPECT_EQ(HintOnTop()->Target, dialog_);
    EXPECT_TRUE(golden::ScreenMatches(host_, kHintOrigin, GetParam().picture, kHintAttributes,
                                      kHintColours));
    EXPECT_TRUE(dialog_->Frame->GetState(sfDragging));
    // Cell (2, 3) is on the left border, just below the title line, and has this colour in both
    // styles while dragging.
    EXPECT_EQ(host_.AttributeAt(2, 3), 0x9A) << "the dragging lines";
  });
  host_.QueueKey(kbRight);
  host_.QueueKey(kbRight);
  host_.QueueKey(kbDown);
  host_.QueueKey(kbEnter);
  // Queued after Enter, which ends the move: by then the hint has gone and the frame is back to
  // normal.
  Check([this] {
    EXPECT_EQ(HintOnTop(), nullptr);
    EXPECT_FALSE(dialog_->Frame->GetState(sfDragging));
  });
  RunScript();
  // Two steps right and one down take the corner from (2, 2) to (4, 3); the size stays 20 by 6.
  EXPECT_EQ(dialog_->GetBounds(), TRect(4, 3, 24, 9));
}

TEST_P(MoveTest, WithoutMoveHintTheMoveRunsWithoutHintWindow) {
  // Cleared before the move starts, since this flag on the target decides whether a hint appears.
  dialog_->Flags &= static_cast<uint8_t>(~wfMoveHint);
  Desktop->Insert(dialog_);
  ChooseMove();
  Check([this] {
    EXPECT_EQ(HintOnTop(), nullptr);
    EXPECT_TRUE(dialog_->Frame->GetState(sfDragging));
  });
  host_.QueueKey(kbLeft);
  host_.QueueKey(kbEnter);
  RunScript();
  EXPECT_EQ(dialog_->GetBounds(), TRect(1, 2, 21, 8));
}

INSTANTIATE_TEST_SUITE_P(Hint, MoveTest,
                         testing::Values(HintCase{"GlyphsLoaded", Glyphs::kLoaded, R"(
╔═══════════════════════════════╗
║                               ╢
║   Move dialog using arrows.   ╢
║    Press enter when done.     ╢
║                               ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝)"},
                                         HintCase{"Plain", Glyphs::kPlain, R"(
╔═══════════════════════════════╗
║                               ║
║   Move dialog using arrows.   ║
║    Press enter when done.     ║
║                               ║
╚═══════════════════════════════╝)"}),
                         [](const testing::TestParamInfo<HintCase>& param) {
                           return std::string(param.param.name);
                         });

class HintWindowTest : public LookTest {};

TEST_F(HintWindowTest, IsAPlainUntitledWindowThatCannotBeMovedOrClosed) {
  TGlyphDialog target(TRect(0, 0, 20, 6), "");
  THintWindow hint(&target);
  EXPECT_EQ(hint.Size, (TPoint{33, 6}));
  EXPECT_EQ(hint.Flags, wfPlainFrame);
  EXPECT_EQ(hint.Palette, 2);
  EXPECT_EQ(hint.HelpCtx, hcDragging);
  // ofCentered joins the horizontal and vertical bits, so comparing with the whole mask requires
  // both.
  EXPECT_EQ(hint.Options & ofCentered, ofCentered);
  EXPECT_EQ(hint.Title, "");
  auto* text = dynamic_cast<TWrapText*>(hint.First());
  ASSERT_NE(text, nullptr);
  // The 33 by 6 window less a border of one cell on each side.
  EXPECT_EQ(text->GetBounds(), TRect(1, 1, 32, 5));
  EXPECT_EQ(text->Text, HintText);
}

TEST_F(HintWindowTest, StaysEmptyWhenTheTargetHasNoMoveHint) {
  TGlyphDialog target(TRect(0, 0, 20, 6), "");
  target.Flags &= static_cast<uint8_t>(~wfMoveHint);
  THintWindow hint(&target);
  EXPECT_EQ(hint.First(), hint.Frame);
  // The frame is both the first and the last view, so no text was inserted.
  EXPECT_EQ(hint.Frame->NextView(), nullptr);
}

}  // namespace
