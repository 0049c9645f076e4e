// The video services on the machine: the mode word, taking over the mode in force, and the
// way back.
#include <gtest/gtest.h>

#include <string>

#include "host/headless/headless_host.h"
#include "machine/pc.h"
#include "platform/services/video.h"
#include "platform/views/program_globals.h"

namespace {

// Runs the video services on a headless host and compares the mode word, screen size, screen
// memory and cursor before and after. One fixture builds its host from a table of screens; the
// other starts from the default host and switches modes. StartupMode and ScreenMode must be set
// before InitVideo, and DoneVideo ends the run. Both words are globals that outlive a test, so
// TearDown resets them.
struct Screen {
  int columns;
  int rows;
  bool monochrome;
  uint16_t mode_word;  // 0: one of the extended text modes 50h-5Ah
  uint16_t segment;
};

class VideoTest : public ::testing::TestWithParam<Screen> {
 protected:
  VideoTest()
      : host_(host::HeadlessHost::Options{GetParam().columns, GetParam().rows,
                                          GetParam().monochrome, true}) {}
  void SetUp() override {
    saved_screen_mode_ = ScreenMode;
    saved_startup_mode_ = StartupMode;
  }
  void TearDown() override {
    ScreenMode = saved_screen_mode_;
    StartupMode = saved_startup_mode_;
  }
  host::HeadlessHost host_;
  uint16_t saved_screen_mode_ = 0;
  uint16_t saved_startup_mode_ = 0;
};

TEST_P(VideoTest, InitVideoTakesTheModeInForceAndHidesTheCursor) {
  const Screen& s = GetParam();
  const uint16_t mode = CurrentVideoMode();
  if (s.mode_word != 0) {
    EXPECT_EQ(mode, s.mode_word);
  } else {
    EXPECT_GE(mode & 0xFF, 0x50);
    EXPECT_LE(mode & 0xFF, 0x5A);
    // Of the cases here only 132 by 43 has no fixed mode word; its 43 rows are more than 25, so
    // the font bit must be set.
    EXPECT_EQ(mode & smFont8x8, s.rows > 25 ? smFont8x8 : 0);
  }
  const pc::FarPointer corner{s.segment, 0};
  pc::Poke16(corner, 0x1E41);  // what the user had on the screen stays
  // With both words equal to the mode in force, InitVideo has no other mode to set, so the cell
  // poked above survives.
  StartupMode = ScreenMode = CurrentVideoMode();
  InitVideo();
  EXPECT_EQ(ScreenWidth, s.columns);
  EXPECT_EQ(ScreenHeight, s.rows);
  EXPECT_EQ(ScreenBuffer, corner);
  EXPECT_EQ(pc::Peek16(corner), 0x1E41);
  EXPECT_FALSE(host_.Cursor().visible);
  DoneVideo();  // the same mode: the screen is cleared and the cursor comes back
  // A blank (20h) in attribute 07h has replaced the 'A' (41h) in 1Eh.
  EXPECT_EQ(pc::Peek16(corner), 0x0720);
  EXPECT_TRUE(host_.Cursor().visible);
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoTest,
                         ::testing::Values(Screen{80, 25, false, 0x0003, 0xB800},
                                           Screen{80, 50, false, 0x0103, 0xB800},
                                           Screen{80, 25, true, 0x0007, 0xB000},
                                           Screen{132, 43, false, 0, 0xB800}),
                         [](const auto& case_info) {
                           return std::to_string(case_info.param.columns) + "x" +
                                  std::to_string(case_info.param.rows) +
                                  (case_info.param.monochrome ? "mono" : "");
                         });

class VideoModeChangeTest : public ::testing::Test {
 protected:
  void TearDown() override { ScreenMode = StartupMode = smCO80; }
  host::HeadlessHost host_;
};

TEST_F(VideoModeChangeTest, AnotherScreenModeIsSetAndDoneVideoGoesBack) {
  StartupMode = CurrentVideoMode();
  // Stops the test here if the host starts in another mode, since the checks after DoneVideo
  // expect smCO80 and 25 rows.
  ASSERT_EQ(StartupMode, smCO80);
  ScreenMode = smCO80 | smFont8x8;
  InitVideo();
  EXPECT_EQ(CurrentVideoMode(), smCO80 | smFont8x8);
  EXPECT_EQ(ScreenHeight, 50);
  DoneVideo();
  EXPECT_EQ(CurrentVideoMode(), smCO80);
  EXPECT_EQ(ScreenHeight, 25);
}

}  // namespace
