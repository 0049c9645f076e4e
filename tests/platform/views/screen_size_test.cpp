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

TEST_F(ScreenSizeTest, OnASmallerScreenAWindowMovesToKeepItsFrameOnTheScreen) {
  auto* w = new TWindow(TRect(50, 5, 75, 15), "Moved", 1);
  w->GrowMode = 0;
  Desktop->Insert(w);
  host_.QueueResize(60, 20);
  RunScript();
  EXPECT_EQ(Desktop->GetBounds(), TRect(0, 0, 60, 20));
  EXPECT_EQ(w->GetBounds(), TRect(35, 5, 60, 15));
  EXPECT_TRUE(golden::ScreenMatches(host_, {35, 5}, "╔═[■]════ Moved ══1═[↑]═╗"));
  EXPECT_EQ(Row(19), std::string(60, '\xB0'));
}

// Each window, inserted into the 80 by 25 desktop with its grow mode, after the screen took a
// new size: where it is then.
struct FitCase {
  const char* name;
  TRect bounds;
  uint16_t grow_mode;
  TPoint screen;
  TRect expected;
};

class WindowFitTest : public ProgramTest, public testing::WithParamInterface<FitCase> {};

TEST_P(WindowFitTest, TheWindowStaysOnTheResizedScreen) {
  const FitCase& c = GetParam();
  auto* w = new TWindow(c.bounds, "W", 1);
  w->GrowMode = c.grow_mode;
  Desktop->Insert(w);
  host_.QueueResize(c.screen.x, c.screen.y);
  RunScript();
  EXPECT_EQ(w->GetBounds(), c.expected);
}

constexpr uint16_t kRelative = gfGrowAll | gfGrowRel;

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFitTest,
    testing::Values(
        FitCase{"ZoomedFillsALargerScreen", {0, 0, 80, 25}, 0, {132, 60}, {0, 0, 132, 60}},
        FitCase{"ZoomedFillsASmallerScreen", {0, 0, 80, 25}, 0, {40, 12}, {0, 0, 40, 12}},
        FitCase{
            "ZoomedRelativeFillsTheScreen", {0, 0, 80, 25}, kRelative, {97, 31}, {0, 0, 97, 31}},
        FitCase{"FittingStays", {2, 2, 30, 12}, 0, {40, 12}, {2, 2, 30, 12}},
        FitCase{"MovedUpAndLeft", {40, 10, 70, 20}, 0, {50, 15}, {20, 5, 50, 15}},
        FitCase{"ShrunkToTheScreen", {10, 5, 70, 20}, 0, {30, 8}, {0, 0, 30, 8}},
        FitCase{"RelativeKeptOnScreenAtItsSmallestSize",
                {13, 5, 67, 17},
                kRelative,
                {20, 6},
                {3, 0, 19, 6}},
        FitCase{"NeverBelowItsSmallestSize", {10, 5, 70, 20}, 0, {12, 4}, {0, 0, 16, 6}}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

// A window that a small screen shrank grows back towards its size as the screen grows again,
// no further than the screen; filling the small screen does not make it a zoomed one.
TEST_F(ScreenSizeTest, AWindowAScreenShrankGrowsBackAsTheScreenGrows) {
  auto* w = new TWindow(TRect(10, 5, 60, 20), "Shrunk", 1);
  w->GrowMode = 0;
  Desktop->Insert(w);
  host_.QueueResize(30, 10);
  host_.QueueAction([&] { EXPECT_EQ(w->GetBounds(), TRect(0, 0, 30, 10)); });
  host_.QueueResize(40, 12);
  host_.QueueAction([&] { EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 12)); });
  host_.QueueResize(100, 30);
  RunScript();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 50, 15));
  EXPECT_EQ(w->ZoomRect.B - w->ZoomRect.A, (TPoint{50, 15})) << "the place to unzoom to grew too";
}

// A size chosen after the screen shrank the window is the one it keeps; so is one fitted into
// the screen it was built on, until that screen grows.
TEST_F(ScreenSizeTest, AWindowKeepsASizeChosenSinceItWasShrunk) {
  auto* resized = new TWindow(TRect(10, 5, 60, 20), "Resized", 1);
  resized->GrowMode = 0;
  Desktop->Insert(resized);
  auto* built = new TWindow(TRect(0, 0, 100, 20), "Built", 2);
  built->GrowMode = 0;
  built->FitInto(Desktop->Size);
  Desktop->Insert(built);
  EXPECT_EQ(built->GetBounds(), TRect(0, 0, 80, 20));
  host_.QueueResize(30, 10);
  host_.QueueAction([&] {
    TRect chosen(2, 2, 22, 8);
    resized->Locate(chosen);
  });
  host_.QueueResize(120, 30);
  RunScript();
  EXPECT_EQ(resized->GetBounds(), TRect(2, 2, 22, 8));
  EXPECT_EQ(built->GetBounds(), TRect(0, 0, 100, 20));
}

TEST_F(ScreenSizeTest, AWindowInsertedAfterAResizeIsCentredInTheNewSize) {
  host_.QueueResize(120, 40);
  host_.QueueAction([] {
    auto* w = new TWindow(TRect(0, 0, 30, 10), "Centred", 1);
    w->Options |= ofCentered;
    Desktop->Insert(w);
    EXPECT_EQ(w->GetBounds(), TRect(45, 15, 75, 25));
  });
  RunScript();
}

// A screen smaller than the smallest window holds a zoomed window at its smallest size; it
// stays zoomed, and fills the screen once the screen grows again.
TEST_F(ScreenSizeTest, AZoomedWindowStaysZoomedThroughAScreenBelowItsSmallestSize) {
  auto* w = new TWindow(TRect(10, 5, 40, 15), "Zoomed", 1);
  Desktop->Insert(w);
  w->Zoom();
  host_.QueueResize(12, 4);
  host_.QueueAction([&] { EXPECT_EQ(w->GetBounds(), TRect(0, 0, 16, 6)); });
  host_.QueueResize(100, 30);
  RunScript();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 100, 30));
}

TEST_F(ScreenSizeTest, AZoomedWindowGoesBackToAPlaceWithinTheResizedScreen) {
  auto* w = new TWindow(TRect(40, 12, 70, 22), "Zoomed", 1);
  Desktop->Insert(w);
  w->Zoom();
  host_.QueueResize(50, 15);
  host_.QueueAction([&] {
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 50, 15));
    w->Zoom();
  });
  RunScript();
  EXPECT_EQ(w->GetBounds(), TRect(20, 5, 50, 15));
}

// The screen shrinks while the window is being moved by keyboard: the keys move and size it
// within the screen as it is now, and Esc leaves it where the screen's change put it.
TEST_F(ScreenSizeTest, AKeyboardDragFollowsTheScreenThatShrankUnderIt) {
  auto* w = new TWindow(TRect(10, 3, 50, 15), "Dragged", 1);
  w->GrowMode = 0;
  Desktop->Insert(w);
  const auto drag = [&] {
    host_.QueueAction([] {
      TEvent resize;
      resize.What = evCommand;
      resize.Message.Command = cmResize;
      Desktop->Current->HandleEvent(resize);
    });
  };
  drag();
  host_.QueueResize(60, 20);
  host_.QueueKey(kbEnd);
  host_.QueueKey(kbPgDn);
  host_.QueueKey(kbEnter);
  host_.QueueAction([&] { EXPECT_EQ(w->GetBounds(), TRect(20, 8, 60, 20)); });
  drag();
  host_.QueueKey(kbHome);
  for (int i = 0; i < 30; ++i) QueueShifted(kbRight >> 8);  // no wider than the screen
  host_.QueueKey(kbEnter);
  host_.QueueAction([&] { EXPECT_EQ(w->GetBounds(), TRect(0, 8, 60, 20)); });
  drag();
  host_.QueueResize(40, 12);
  host_.QueueKey(kbEsc);
  RunScript();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 12));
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
