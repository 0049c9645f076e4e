#include "screen/screen_background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "platform/services/video.h"
#include "platform/views/program_globals.h"
#include "platform/views/tprogram.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"
#include "screen/screen_test_support.h"
#include "support/golden_screen.h"

namespace {

using namespace screen_test;

// A DOS screen with a double-line box, control-code pictures, text and block characters.
const std::vector<std::string> kDosScreen = {
    "\xC9\xCD\xCD\xCD\xBB  \x01\x02\x03\x1B\x10\x11  A1z~",
    "\xBA hi\xBA  \xB0\xB1\xB2\xDB\xDC\xDF  \xC4\xC4\xB3\xDA",
    "\xC8\xCD\xCD\xCD\xBC  \xCC\xB9\xD5\xB8  \xFE\xFF\x20\xD8",
};
// How it looks, and how it looks while the redefined set is loaded: straight lines single,
// other box pieces and control codes a dot, the rest as it was.
constexpr const char* kDosPicture = R"(
╔═══╗  ☺☻♥←►◄  A1z~
║ hi║  ░▒▓█▄▀  ──│┌
╚═══╝  ╠╣╒╕  ■  ╪)";
constexpr const char* kMappedPicture = R"(
•───•  ••••••  A1z~
│ hi│  ░▒▓█▄▀  ──│┌
•───•  ••••  ■  ╪)";
constexpr const char* kAttributes = R"(
aaaaaaaaaaaaaaaaaaa
aaaaaaaaaaaaaaaaaaa
aaaaaaaaaaaaaaaaa)";
constexpr uint8_t kAttribute = 0x1E;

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
  TGlyphApplication application;
  EXPECT_TRUE(golden::ScreenMatches(host_, {0, 0}, GetParam() ? kMappedPicture : kDosPicture,
                                    kAttributes, {{'a', kAttribute}}));
  // FFh shows as a blank, as a space does: the picture cannot tell them apart.
  EXPECT_EQ(host_.CharacterAt(14, 2), 0xFF);
}

// The screen grew after start-up: what lies beyond the copy is the blank a cleared screen holds
// (light grey on black), as if the user's screen had been that large, not a slab of the
// desktop's colour.
TEST_P(ScreenBackgroundTest, DrawsTheScreensOwnBlankBeyondTheCopy) {
  TGlyphApplication application;
  host_.machine().video_bios().FollowHostSize(100, 30);
  ASSERT_TRUE(UpdateScreenSize());
  application.FollowScreenSize();
  ASSERT_EQ(ScreenWidth, 100);
  for (auto [column, row] : {std::pair{80, 0}, {99, 2}, {0, 25}, {99, 29}}) {
    EXPECT_EQ(host_.CharacterAt(column, row), ' ') << column << "," << row;
    EXPECT_EQ(host_.AttributeAt(column, row), 0x07) << column << "," << row;
  }
  EXPECT_TRUE(golden::ScreenMatches(host_, {0, 0}, GetParam() ? "•───" : "╔═══"));
}

INSTANTIATE_TEST_SUITE_P(GlyphSwitch, ScreenBackgroundTest, testing::Bool(),
                         [](const auto& case_info) {
                           return case_info.param ? "Glyphs" : "Plain";
                         });

}  // namespace
