#include "screen/screen_background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/services/video.h"
#include "platform/views/program_globals.h"
#include "platform/views/tprogram.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"
#include "screen/screen_test_support.h"

namespace {

using namespace screen_test;

// A DOS screen with a double-line box, control-code pictures, text and block characters.
const std::vector<std::string> kDosScreen = {
    "\xC9\xCD\xCD\xCD\xBB  \x01\x02\x03\x1B\x10\x11  A1z~",
    "\xBA hi\xBA  \xB0\xB1\xB2\xDB\xDC\xDF  \xC4\xC4\xB3\xDA",
    "\xC8\xCD\xCD\xCD\xBC  \xCC\xB9\xD5\xB8  \xFE\xFF\x20\xD8",
};
// The same screen while the redefined set is loaded: straight lines single, other box pieces
// and control codes a dot, the rest as it was.
const std::vector<std::string> kMapped = {
    "\x07\xC4\xC4\xC4\x07  \x07\x07\x07\x07\x07\x07  A1z~",
    "\xB3 hi\xB3  \xB0\xB1\xB2\xDB\xDC\xDF  \xC4\xC4\xB3\xDA",
    "\x07\xC4\xC4\xC4\x07  \x07\x07\x07\x07  \xFE\xFF\x20\xD8",
};
constexpr uint8_t kAttribute = 0x1E;

std::string ScreenRow(host::HeadlessHost& host, int row, size_t length) {
  return host.RowText(row).substr(0, length);
}

class ScreenBackgroundTest : public testing::TestWithParam<bool> {
 protected:
  ScreenBackgroundTest() {
    for (size_t row = 0; row < kDosScreen.size(); ++row) {
      WriteText(0, static_cast<int>(row), kDosScreen[row], kAttribute);
    }
    GlyphsLoaded = GetParam();
  }
  ~ScreenBackgroundTest() override { GlyphsLoaded = false; }

  host::HeadlessHost host_;
};

TEST_P(ScreenBackgroundTest, ShowsTheSavedScreenMappedWhileGlyphsAreLoaded) {
  const auto& expected = GetParam() ? kMapped : kDosScreen;
  TGlyphApplication application;
  for (size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(ScreenRow(host_, static_cast<int>(row), expected[row].size()), expected[row]) << row;
    for (size_t column = 0; column < expected[row].size(); ++column) {
      EXPECT_EQ(host_.AttributeAt(static_cast<int>(column), static_cast<int>(row)), kAttribute);
    }
  }
}

// The screen grew after start-up: what lies beyond the copy is blank in the desktop colour.
TEST_P(ScreenBackgroundTest, DrawsBlanksBeyondTheCopy) {
  TGlyphApplication application;
  host_.machine().video_bios().FollowHostSize(100, 30);
  ASSERT_TRUE(UpdateScreenSize());
  application.FollowScreenSize();
  ASSERT_EQ(ScreenWidth, 100);
  for (auto [column, row] : {std::pair{80, 0}, {99, 2}, {0, 25}, {99, 29}}) {
    EXPECT_EQ(host_.CharacterAt(column, row), ' ') << column << "," << row;
    EXPECT_EQ(host_.AttributeAt(column, row), 0x87) << column << "," << row;
  }
  EXPECT_EQ(ScreenRow(host_, 0, 4), (GetParam() ? kMapped : kDosScreen)[0].substr(0, 4));
}

INSTANTIATE_TEST_SUITE_P(GlyphSwitch, ScreenBackgroundTest, testing::Bool(),
                         [](const auto& case_info) {
                           return case_info.param ? "Glyphs" : "Plain";
                         });

}  // namespace
