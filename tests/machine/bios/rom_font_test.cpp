#include "machine/bios/rom_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// One of the two fonts, seen as glyphs of `height` rows.
struct Font {
  std::string name;
  std::span<const uint8_t> bytes;
  int height;

  std::span<const uint8_t> Glyph(int code) const {
    return bytes.subspan(static_cast<size_t>(code * height), static_cast<size_t>(height));
  }
  bool Pixel(int code, int row, int column) const {
    return (Glyph(code)[static_cast<size_t>(row)] & (0x80 >> column)) != 0;
  }
  int InkCount(int code) const {
    int count = 0;
    for (uint8_t row : Glyph(code)) count += std::popcount(row);
    return count;
  }
  // The columns set in one row, or the rows set in one column, as a bit mask.
  unsigned RowMask(int code, int row) const { return Glyph(code)[static_cast<size_t>(row)]; }
  unsigned ColumnMask(int code, int column) const {
    unsigned mask = 0;
    for (int row = 0; row < height; ++row)
      if (Pixel(code, row, column)) mask |= 1u << row;
    return mask;
  }
  // The lowest row with ink.
  int BottomRow(int code) const {
    for (int row = height - 1; row >= 0; --row)
      if (RowMask(code, row) != 0) return row;
    return -1;
  }
};

std::vector<Font> Fonts() {
  return {{"8x16", pc::RomFont16(), 16}, {"8x8", pc::RomFont8(), 8}};
}

bool IsBlank(int code) {
  return code == 0x00 || code == 0x20 || code == 0xFF;
}

TEST(RomFontTest, OnlyTheBlanksAreBlankAndNoTwoGlyphsAreTheSame) {
  for (const Font& font : Fonts()) {
    // Keyed by the glyph's bytes as a string: a vector's comparison here draws false warnings
    // of overlong reads from GCC 12 at -O3.
    std::map<std::string, int> seen;
    for (int code = 0; code < 256; ++code) {
      SCOPED_TRACE(font.name + " code " + std::to_string(code));
      const std::span<const uint8_t> glyph = font.Glyph(code);
      if (IsBlank(code)) {
        EXPECT_EQ(font.InkCount(code), 0);
        continue;
      }
      EXPECT_GT(font.InkCount(code), 0);
      const auto [first, inserted] =
          seen.try_emplace(std::string(glyph.begin(), glyph.end()), code);
      EXPECT_TRUE(inserted) << "same as code " << first->second;
    }
  }
}

TEST(RomFontTest, LookAlikeCharactersDiffer) {
  const std::vector<std::string> groups = {"lI1|!", "O0Q", "o0", "S5$", "B8", ",.;:", "'`\""};
  for (const Font& font : Fonts()) {
    for (const std::string& group : groups) {
      SCOPED_TRACE(font.name + " " + group);
      for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j)
          EXPECT_FALSE(std::ranges::equal(font.Glyph(static_cast<uint8_t>(group[i])),
                                          font.Glyph(static_cast<uint8_t>(group[j]))))
              << group[i] << " and " << group[j];
    }
  }
}

// Letters stand on one baseline; descenders go below it, and in 16 rows nothing that is text
// touches the top or bottom row, which the 14-row font leaves out.
TEST(RomFontTest, TextSitsOnOneBaselineWithinTheCell) {
  for (const Font& font : Fonts()) {
    SCOPED_TRACE(font.name);
    const int baseline = font.BottomRow('H');
    EXPECT_GE(baseline, font.height * 5 / 8);
    for (char c : std::string("ABCDEFHIKLMNOPRSTUVWXYZabcdefhiklmnorstuvwxz0123456789"))
      EXPECT_EQ(font.BottomRow(c), baseline) << c;
    for (char c : std::string("gjpqy")) EXPECT_GT(font.BottomRow(c), baseline) << c;
    if (font.height != 16) continue;
    for (int code = 0x21; code < 0xFF; ++code) {
      // Lines, blocks and shades fill the cell, and the integral halves meet their other half.
      if ((code >= 0xB0 && code <= 0xDF) || code == 0xF4 || code == 0xF5) continue;
      EXPECT_EQ(font.RowMask(code, 0), 0u) << code;
      EXPECT_EQ(font.RowMask(code, 15), 0u) << code;
    }
  }
}

// Arms of a line drawing character: none, single or double on each side.
enum Arm { kNo, kSingle, kDouble };
struct LineCharacter {
  int code;
  Arm left, right, up, down;
};

// Every line drawing character of code page 437.
constexpr LineCharacter kLines[] = {
    {0xB3, kNo, kNo, kSingle, kSingle},         {0xB4, kSingle, kNo, kSingle, kSingle},
    {0xB5, kDouble, kNo, kSingle, kSingle},     {0xB6, kSingle, kNo, kDouble, kDouble},
    {0xB7, kSingle, kNo, kNo, kDouble},         {0xB8, kDouble, kNo, kNo, kSingle},
    {0xB9, kDouble, kNo, kDouble, kDouble},     {0xBA, kNo, kNo, kDouble, kDouble},
    {0xBB, kDouble, kNo, kNo, kDouble},         {0xBC, kDouble, kNo, kDouble, kNo},
    {0xBD, kSingle, kNo, kDouble, kNo},         {0xBE, kDouble, kNo, kSingle, kNo},
    {0xBF, kSingle, kNo, kNo, kSingle},         {0xC0, kNo, kSingle, kSingle, kNo},
    {0xC1, kSingle, kSingle, kSingle, kNo},     {0xC2, kSingle, kSingle, kNo, kSingle},
    {0xC3, kNo, kSingle, kSingle, kSingle},     {0xC4, kSingle, kSingle, kNo, kNo},
    {0xC5, kSingle, kSingle, kSingle, kSingle}, {0xC6, kNo, kDouble, kSingle, kSingle},
    {0xC7, kNo, kSingle, kDouble, kDouble},     {0xC8, kNo, kDouble, kDouble, kNo},
    {0xC9, kNo, kDouble, kNo, kDouble},         {0xCA, kDouble, kDouble, kDouble, kNo},
    {0xCB, kDouble, kDouble, kNo, kDouble},     {0xCC, kNo, kDouble, kDouble, kDouble},
    {0xCD, kDouble, kDouble, kNo, kNo},         {0xCE, kDouble, kDouble, kDouble, kDouble},
    {0xCF, kDouble, kDouble, kSingle, kNo},     {0xD0, kSingle, kSingle, kDouble, kNo},
    {0xD1, kDouble, kDouble, kNo, kSingle},     {0xD2, kSingle, kSingle, kNo, kDouble},
    {0xD3, kNo, kSingle, kDouble, kNo},         {0xD4, kNo, kDouble, kSingle, kNo},
    {0xD5, kNo, kDouble, kNo, kSingle},         {0xD6, kNo, kSingle, kNo, kDouble},
    {0xD7, kSingle, kSingle, kDouble, kDouble}, {0xD8, kDouble, kDouble, kSingle, kSingle},
    {0xD9, kSingle, kNo, kSingle, kNo},         {0xDA, kNo, kSingle, kNo, kSingle},
};

// Each arm meets the cell edge in the same place in every character, so that neighbouring
// characters join: a single line on the centre line, a double line one pixel either side of it.
TEST(RomFontTest, LineDrawingCharactersMeetTheEdgesWhereTheirNeighboursDo) {
  for (const Font& font : Fonts()) {
    // The single lines of ─ and │ set the centre row and column; they cross the whole cell.
    ASSERT_EQ(std::popcount(font.ColumnMask(0xC4, 0)), 1) << font.name;
    const int row = std::countr_zero(font.ColumnMask(0xC4, 0));
    const int column = 7 - std::countr_zero(font.RowMask(0xB3, 0));
    EXPECT_EQ(font.RowMask(0xC4, row), 0xFFu) << font.name;
    EXPECT_EQ(font.ColumnMask(0xB3, column), (1u << font.height) - 1) << font.name;
    EXPECT_TRUE(row == font.height / 2 || row == font.height / 2 - 1) << font.name;
    EXPECT_TRUE(column == 3 || column == 4) << font.name;

    const auto across = [&](Arm arm) {  // mask of the rows an arm covers at a side edge
      return arm == kNo ? 0u : arm == kSingle ? 1u << row : 5u << (row - 1);
    };
    const auto upright = [&](Arm arm) {  // mask of the columns an arm covers at the top or bottom
      return arm == kNo ? 0u : arm == kSingle ? 0x80u >> column : 0x140u >> column;
    };
    for (const LineCharacter& line : kLines) {
      SCOPED_TRACE(font.name + " code " + std::to_string(line.code));
      EXPECT_EQ(font.ColumnMask(line.code, 0), across(line.left));
      EXPECT_EQ(font.ColumnMask(line.code, 7), across(line.right));
      EXPECT_EQ(font.RowMask(line.code, 0), upright(line.up));
      EXPECT_EQ(font.RowMask(line.code, font.height - 1), upright(line.down));
    }
    // Crossings carry both lines through the middle.
    EXPECT_EQ(font.RowMask(0xC5, row), 0xFFu);
    EXPECT_EQ(font.ColumnMask(0xC5, column), (1u << font.height) - 1);
    EXPECT_EQ(font.RowMask(0xD7, row), 0xFFu);                          // ╫
    EXPECT_EQ(font.ColumnMask(0xD8, column), (1u << font.height) - 1);  // ╪
    EXPECT_EQ(font.RowMask(0xCD, row), 0u);                             // the gap of ═
    // The halves of the integral sign stacked in two rows make one stroke.
    EXPECT_NE(font.RowMask(0xF4, font.height - 1), 0u);
    EXPECT_EQ(font.RowMask(0xF4, font.height - 1), font.RowMask(0xF5, 0));
  }
}

TEST(RomFontTest, BlocksAndShadesFillTheirShareOfTheCell) {
  for (const Font& font : Fonts()) {
    SCOPED_TRACE(font.name);
    const int cell = 8 * font.height;
    EXPECT_EQ(font.InkCount(0xDB), cell);
    EXPECT_EQ(font.InkCount(0xB0), cell / 4);
    EXPECT_EQ(font.InkCount(0xB1), cell / 2);
    EXPECT_EQ(font.InkCount(0xB2), cell * 3 / 4);
    for (int row = 0; row < font.height; ++row) {
      const bool upper = row < font.height / 2;
      EXPECT_EQ(font.RowMask(0xDF, row), upper ? 0xFFu : 0u) << row;
      EXPECT_EQ(font.RowMask(0xDC, row), upper ? 0u : 0xFFu) << row;
      EXPECT_EQ(font.RowMask(0xDD, row), 0xF0u) << row;
      EXPECT_EQ(font.RowMask(0xDE, row), 0x0Fu) << row;
      // The shades repeat every two rows so that stacked cells continue the pattern, and no
      // row of them is empty.
      for (int shade = 0xB0; shade <= 0xB2; ++shade) {
        EXPECT_EQ(font.RowMask(shade, row), font.RowMask(shade, row % 2)) << shade;
        EXPECT_NE(font.RowMask(shade, row), 0u) << shade;
      }
    }
  }
}

}  // namespace
