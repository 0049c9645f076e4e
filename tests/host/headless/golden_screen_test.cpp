/*
 * Checks the screen matcher against a known picture. The fixture writes two rows of codes and
 * attributes to text memory, and the tests compare them, from column 2 of row 1, with expected
 * characters and attribute letters.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/pc.h"

namespace {

void Write(int column, int row, std::string_view codes, uint8_t attribute) {
  for (size_t i = 0; i < codes.size(); ++i) {
    // A cell takes two bytes, code first and attribute second, so column 2 of row 1 starts at (80
    // + 2) * 2 = 164.
    const auto offset = static_cast<uint16_t>((row * 80 + column + static_cast<int>(i)) * 2);
    pc::Poke16({0xB800, offset},
               static_cast<uint16_t>(static_cast<uint8_t>(codes[i]) | (attribute << 8)));
  }
}

class GoldenScreen : public ::testing::Test {
 protected:
  GoldenScreen() {
    Write(2, 1, "\xDA\xC4 Ab \xC4\xBF", 0x1F);
    Write(2, 2, "\x10\x01\x1B\xDB\xB0\x18\x19\xFE", 0x70);
  }
  host::HeadlessHost host_;
};

TEST_F(GoldenScreen, MatchesCodePageCharactersAndAttributeLetters) {
  EXPECT_TRUE(golden::ScreenMatches(host_, {2, 1}, R"(
┌─ Ab ─┐
►☺←█░↑↓■)",
                                    R"(
aaaaaaaa
bbbbbbbb)",
                                    {{'a', 0x1F}, {'b', 0x70}}));
}

TEST_F(GoldenScreen, NamesTheRowAndCellThatDiffer) {
  const auto characters = golden::ScreenMatches(host_, {2, 1}, "\n┌─ Ab ─┐\n►☺←█░↑↓□");
  ASSERT_FALSE(characters);
  EXPECT_NE(std::string(characters.message()).find("row 2"), std::string::npos);
  EXPECT_EQ(std::string(characters.message()).find("row 1"), std::string::npos);

  const auto attributes = golden::ScreenMatches(host_, {2, 1}, "┌", "\na.\naa", {{'a', 0x1F}});
  ASSERT_FALSE(attributes);
  EXPECT_NE(std::string(attributes.message()).find("actual:   ??"), std::string::npos);
}

TEST_F(GoldenScreen, DotsLeaveAttributesUnchecked) {
  EXPECT_TRUE(golden::ScreenMatches(host_, {2, 1}, "┌─", "\n..\n.b", {{'b', 0x70}}));
}

}  // namespace
