// A change of the screen's size while the program runs: the program, its desktop and the
// background follow, the windows keep their places as their grow modes say.
#include <gtest/gtest.h>

#include <string>

#include "platform/program_fixture.h"
#include "platform/views/tbackground.h"
#include "platform/views/tdesktop.h"
#include "platform/views/twindow.h"
#include "support/golden_screen.h"

namespace {

using ScreenSizeTest = ProgramTest;

TEST_F(ScreenSizeTest, TheProgramFollowsALargerScreen) {
  auto* relative = new TWindow(TRect(10, 5, 40, 15), "Relative", 1);  // gfGrowAll + gfGrowRel
  auto* fixed = new TWindow(TRect(50, 2, 70, 10), "Fixed", 2);
  fixed->GrowMode = 0;
  Desktop->Insert(relative);
  Desktop->Insert(fixed);
  host_.QueueResize(100, 30);
  RunScript();
  EXPECT_EQ(ScreenWidth, 100);
  EXPECT_EQ(ScreenHeight, 30);
  EXPECT_EQ(app_->GetBounds(), TRect(0, 0, 100, 30));
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 0, 100, 30));
  EXPECT_EQ(Desktop->Background->GetBounds(), TRect(0, 0, 100, 30));
  EXPECT_EQ(relative->GetBounds(), TRect(13, 6, 50, 18));  // in proportion
  EXPECT_EQ(fixed->GetBounds(), TRect(50, 2, 70, 10));
  EXPECT_EQ(Row(29), std::string(100, '\xB0'));  // the new area is drawn
  EXPECT_TRUE(golden::ScreenMatches(host_, {50, 2}, "╔"));
}

TEST_F(ScreenSizeTest, OnASmallerScreenWindowsKeepTheirPlacesClipped) {
  auto* w = new TWindow(TRect(50, 5, 75, 15), "Clipped", 1);
  w->GrowMode = 0;
  Desktop->Insert(w);
  host_.QueueResize(60, 20);
  RunScript();
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 0, 60, 20));
  EXPECT_EQ(w->GetBounds(), TRect(50, 5, 75, 15));
  EXPECT_TRUE(golden::ScreenMatches(host_, {50, 5}, "╔═[■]═══ C"));
  EXPECT_EQ(Row(5).size(), 60u) << "the window is clipped at the screen's edge";
  EXPECT_EQ(Row(19), std::string(60, '\xB0'));
}

TEST_F(ScreenSizeTest, SetScreenModeSwitchesToFiftyRowsAndThePictureFollows) {
  app_->SetScreenMode(smCO80 | smFont8x8);
  EXPECT_EQ(ScreenHeight, 50);
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 0, 80, 50));
  EXPECT_EQ(ShadowSize, (TPoint{1, 1}));  // the 8-row font's cells are square: one column
  EXPECT_EQ(Row(49), std::string(80, '\xB0'));
  app_->SetScreenMode(smCO80);
  EXPECT_EQ(ScreenHeight, 25);
  EXPECT_EQ(ShadowSize, (TPoint{2, 1}));
}

class MonochromeTest : public ProgramTest {
 protected:
  MonochromeTest() : ProgramTest({80, 25, true, true}) {}
};

TEST_F(MonochromeTest, TheMonochromeModeChoosesItsPaletteAndNoShadows) {
  EXPECT_EQ(ScreenMode & 0xFF, smMono);
  EXPECT_EQ(AppPalette, apMonochrome);
  EXPECT_EQ(ShadowSize, (TPoint{0, 0}));
  EXPECT_TRUE(ShowMarkers);
  EXPECT_TRUE(golden::ScreenMatches(host_, {0, 0}, "░"));  // drawn into B000:0000
}

}  // namespace
