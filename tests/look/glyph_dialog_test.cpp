/*
 * Checks how a TGlyphDialog is set up, how it maps palettes and how it explodes, on the headless
 * application that LookTest starts. The set-up and palette tests build a dialog on the stack and
 * read its fields without inserting it; the animation tests insert one into Desktop or call Draw
 * directly. Pauses are counted by reading Ticks() before and after a step, which works because the
 * virtual clock moves on only while the program waits.
 */
#include "look/glyph_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "look/wait_ticks.h"
#include "look_fixture.h"
#include "platform/views/tdesktop.h"

namespace {

class GlyphDialogTest : public LookTest {};

TEST_F(GlyphDialogTest, SetsTheLookFlagsOverTheDialogs) {
  TGlyphDialog dialog(TRect(0, 0, 30, 8), "Title");
  EXPECT_EQ(dialog.Flags, wfMove | wfClose | wfSystemMenu | wfMoveHint | wfDialogColors);
  EXPECT_EQ(dialog.Palette, 0);
  EXPECT_FALSE(dialog.Exploded);
}

class PlainGlyphDialogTest : public LookTest {
 protected:
  PlainGlyphDialogTest() : LookTest(Glyphs::kPlain) {}
};

TEST_F(PlainGlyphDialogTest, WithoutTheGlyphSetTheFrameIsPlain) {
  TGlyphDialog dialog(TRect(0, 0, 30, 8), "Title");
  EXPECT_EQ(dialog.Flags & wfPlainFrame, wfPlainFrame);
}

TEST_F(GlyphDialogTest, KeepsEightyCharactersOfItsTitle) {
  const std::string title(100, 'x');
  TGlyphDialog dialog(TRect(0, 0, 30, 8), title);
  EXPECT_EQ(dialog.Title, title.substr(0, 80));
}

TEST_F(GlyphDialogTest, DefaultPaletteRepeatsEntryNinetyTwo) {
  TGlyphDialog dialog(TRect(0, 0, 30, 8), "");
  const TPalette palette = dialog.GetPalette();
  ASSERT_EQ(palette.Length(), 32);
  // Entries 1 to 28 give 64 to 91. Of the last four, entry 30 alone leaves the 63 + entry rule: it
  // gives 92 instead of 93, the same as entry 29.
  for (int entry = 1; entry <= 28; ++entry) EXPECT_EQ(palette[entry], 63 + entry) << entry;
  EXPECT_EQ(palette[29], 92);
  EXPECT_EQ(palette[30], 92);
  EXPECT_EQ(palette[31], 94);
  EXPECT_EQ(palette[32], 95);
}

TEST_F(GlyphDialogTest, PaletteOutsideTheFourMapsNothing) {
  TGlyphDialog dialog(TRect(0, 0, 30, 8), "");
  dialog.Palette = 4;
  EXPECT_TRUE(dialog.GetPalette().Empty());
}

TEST_F(GlyphDialogTest, OtherPalettesMapInOrder) {
  struct Case {
    int palette;
    int first;
  };
  // Palette 1 covers 96 to 127, palette 2 covers 32 to 63 and palette 3 covers 128 to 159.
  for (const Case& c : {Case{1, 96}, Case{2, 32}, Case{3, 128}}) {
    TGlyphDialog dialog(TRect(0, 0, 30, 8), "");
    dialog.Palette = c.palette;
    const TPalette palette = dialog.GetPalette();
    ASSERT_EQ(palette.Length(), 32);
    for (int entry = 1; entry <= 32; ++entry) {
      EXPECT_EQ(palette[entry], c.first + entry - 1) << "palette " << c.palette;
    }
  }
}

// The explode pauses one tick before each width W when the window's height times W divides the
// 2000 cells of an 80 by 25 screen.
TEST_F(GlyphDialogTest, ExplodePausesOnTheWidthsWhoseBlockDividesTheScreen) {
  struct Case {
    int width;
    int height;
    uint32_t pauses;
  };
  // The window's own width is not among the widths W: at 4 by 10, W = 4 would give 40 cells, which
  // also divide 2000, yet one pause is expected.
  const std::vector<Case> cases = {
      {3, 10, 0},   // too narrow to animate
      {4, 10, 1},   // W = 2 only
      {40, 9, 0},   // 9 rows share no factor with 2000
      {12, 10, 5},  // W = 2, 4, 5, 8, 10
      {52, 10, 9},  // W = 2, 4, 5, 8, 10, 20, 25, 40, 50
  };
  for (const Case& c : cases) {
    auto* dialog = new TGlyphDialog(TRect(0, 0, c.width, c.height), "");
    const uint32_t before = Ticks();
    // Inserting draws the dialog for the first time, so the explode runs inside this call.
    Desktop->Insert(dialog);
    EXPECT_EQ(Ticks() - before, c.pauses) << c.width << " by " << c.height;
    EXPECT_TRUE(dialog->Exploded);
    delete dialog;
  }
}

// The pause rule divides by the block's cells: a window without rows has none.
TEST_F(GlyphDialogTest, WindowWithoutRowsDrawsWithoutExplode) {
  TGlyphDialog dialog(TRect(0, 0, 10, 0), "");
  const uint32_t before = Ticks();
  dialog.Draw();
  EXPECT_EQ(Ticks(), before);
  EXPECT_TRUE(dialog.Exploded);
}

TEST_F(GlyphDialogTest, ExplodesOnlyOnTheFirstDraw) {
  auto* dialog = new TGlyphDialog(TRect(0, 0, 12, 10), "");
  Desktop->Insert(dialog);
  // Read after Insert, so the five pauses of a 12 by 10 window's first draw are left out.
  const uint32_t before = Ticks();
  dialog->DrawView();
  dialog->MoveTo(5, 5);
  EXPECT_EQ(Ticks(), before);
  delete dialog;
}

TEST_F(GlyphDialogTest, WaitTicksWaitsForTheCountToMoveOn) {
  for (uint16_t ticks : {uint16_t{0}, uint16_t{1}, uint16_t{2}, uint16_t{5}}) {
    const uint32_t before = Ticks();
    WaitTicks(ticks);
    EXPECT_GE(Ticks() - before, ticks);
    // A wait can begin partway through a tick, so one extra tick is allowed, even for a wait of 0.
    EXPECT_LE(Ticks() - before, ticks + 1u);
  }
}

}  // namespace
