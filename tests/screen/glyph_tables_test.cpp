/*
 * Checks the glyph tables at both cell heights: the standard table must equal the machine's ROM
 * font, and the redefined one must differ from it at the listed codes and nowhere else. The
 * parameterised tests run on a set of tables built by the function given as their parameter. Some
 * read redefined shapes row by row, the top bit of a byte being the leftmost pixel, to check that
 * neighbouring cells join up. The last test fixes which codes the loader's set holds.
 */
#include "screen/glyph_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <span>
#include <vector>

#include "machine/bios/rom_font.h"
#include "screen/glyph_loader.h"

namespace {

// One height's pair of tables, with the ROM font they start from.
struct TableSet {
  int rows;
  std::span<const uint8_t> standard;
  std::span<const uint8_t> redefined;
  // An owned copy, while the two spans above only refer to tables kept elsewhere.
  std::vector<uint8_t> rom;

  // Returns a view into `table`, not a copy: code BAh at 8 rows starts at byte 186 * 8 = 1488.
  std::span<const uint8_t> Glyph(std::span<const uint8_t> table, uint8_t code) const {
    return table.subspan(static_cast<size_t>(code) * rows, static_cast<size_t>(rows));
  }
  std::span<const uint8_t> Redefined(uint8_t code) const { return Glyph(redefined, code); }
};

TableSet Tables16() {
  const auto& rom = pc::RomFont16();
  return {16, StandardGlyphs16, RedefinedGlyphs16, {std::begin(rom), std::end(rom)}};
}
TableSet Tables8() {
  const auto& rom = pc::RomFont8();
  return {8, StandardGlyphs8, RedefinedGlyphs8, {std::begin(rom), std::end(rom)}};
}

bool IsRedefinedCode(int code) {
  return std::find(RedefinedCodes.begin(), RedefinedCodes.end(), code) != RedefinedCodes.end();
}

// The parameter is a function pointer, so the tables are gathered when a test is constructed and
// not while the suite is being registered.
class GlyphTables : public testing::TestWithParam<TableSet (*)()> {
 protected:
  TableSet tables_ = GetParam()();
};

TEST_P(GlyphTables, StandardTableIsTheRomFont) {
  EXPECT_TRUE(std::ranges::equal(tables_.standard, tables_.rom));
}

TEST_P(GlyphTables, RedefinedTableDiffersFromTheStandardOneExactlyAtTheRedefinedCodes) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    // This fails both ways: for an unlisted code whose shape changed and for a listed code whose
    // shape did not.
    EXPECT_EQ(!std::ranges::equal(tables_.Glyph(tables_.standard, c), tables_.Redefined(c)),
              IsRedefinedCode(code))
        << code;
  }
}

TEST_P(GlyphTables, BlankCodesAreBlank) {
  for (uint8_t code : {0x00, 0x20, 0xFF}) {
    for (auto table : {tables_.standard, tables_.redefined}) {
      EXPECT_TRUE(std::ranges::all_of(tables_.Glyph(table, code), [](uint8_t r) { return r == 0; }))
          << int{code};
    }
  }
}

// The display tells redefined shapes apart by their pixels, so no two may be alike.
TEST_P(GlyphTables, RedefinedShapesAreAllDifferent) {
  std::set<std::vector<uint8_t>> shapes;
  for (uint8_t code : RedefinedCodes) {
    const auto glyph = tables_.Redefined(code);
    shapes.insert({glyph.begin(), glyph.end()});
  }
  // The set drops equal shapes, so a smaller count means that two codes share one.
  EXPECT_EQ(shapes.size(), RedefinedCodes.size());
}

TEST_P(GlyphTables, FrameLinesLieFlushWithTheCellEdges) {
  const int last = tables_.rows - 1;
  // The top edge fills the first two rows and the bottom edge the last two, while the side edges
  // fill the two outermost columns in every row.
  EXPECT_EQ(tables_.Redefined(0xCD)[0], 0xFF);
  EXPECT_EQ(tables_.Redefined(0xCD)[1], 0xFF);
  EXPECT_EQ(tables_.Redefined(0xCF)[last], 0xFF);
  EXPECT_EQ(tables_.Redefined(0xCF)[last - 1], 0xFF);
  for (int row = 0; row < tables_.rows; ++row) {
    EXPECT_EQ(tables_.Redefined(0xBA)[row], 0xC0) << row;
    EXPECT_EQ(tables_.Redefined(0xB6)[row], 0x03) << row;
  }
  // The corners join the edges on both of their sides.
  EXPECT_EQ(tables_.Redefined(0xC9)[0], 0xFF);
  // The mask looks only at the two columns that continue into the side edge below; the other
  // pixels of the row are left open.
  EXPECT_EQ(tables_.Redefined(0xC9)[last] & 0xC0, 0xC0);
  EXPECT_EQ(tables_.Redefined(0xBB)[0], 0xFF);
  EXPECT_EQ(tables_.Redefined(0xBB)[last] & 0x03, 0x03);
  EXPECT_EQ(tables_.Redefined(0xC8)[last], 0xFF);
  EXPECT_EQ(tables_.Redefined(0xC8)[0] & 0xC0, 0xC0);
  EXPECT_EQ(tables_.Redefined(0xBC)[last], 0xFF);
  EXPECT_EQ(tables_.Redefined(0xBC)[0] & 0x03, 0x03);
}

// Each button is a block over two cells with a one-pixel blank border all round.
TEST_P(GlyphTables, ButtonsAreBlocksWithABlankBorder) {
  const int last = tables_.rows - 1;
  for (auto [left, right] : {std::pair{0xD5, 0xB8}, {0xD6, 0xB7}, {0xD3, 0xBD}, {0x1C, 0x1D}}) {
    const auto l = tables_.Redefined(static_cast<uint8_t>(left));
    const auto r = tables_.Redefined(static_cast<uint8_t>(right));
    // The OR is zero only if all four outer rows are blank.
    EXPECT_EQ(l[0] | r[0] | l[last] | r[last], 0) << left;
    // 7Fh leaves the leftmost column blank and FEh the rightmost, so the two cells together show a
    // line of 14 pixels.
    EXPECT_EQ(l[1], 0x7F) << left;
    EXPECT_EQ(r[1], 0xFE) << left;
    EXPECT_EQ(l[last - 1], 0x7F) << left;
    EXPECT_EQ(r[last - 1], 0xFE) << left;
    for (int row = 1; row < last; ++row) {
      // The outermost column must be blank and the one beside it lit; the unmasked pixels may hold
      // a picture on the button.
      EXPECT_EQ(l[row] & 0xC0, 0x40) << left << " row " << row;
      EXPECT_EQ(r[row] & 0x03, 0x02) << left << " row " << row;
    }
  }
}

// 11h's flat side touches the right cell edge, 10h's lies one column in from the left edge,
// and both are widest in one middle row.
TEST_P(GlyphTables, TrianglesPointAwayFromEachOther) {
  const auto left = tables_.Redefined(0x11);
  const auto right = tables_.Redefined(0x10);
  for (int row = 0; row < tables_.rows; ++row) {
    const bool lit = left[row] != 0;
    EXPECT_EQ(right[row] != 0, lit) << row;
    // Blank rows have no flat side to check, and the line above has made sure that both triangles
    // are blank in the same rows.
    if (!lit) continue;
    EXPECT_EQ(left[row] & 0x01, 0x01) << row;
    EXPECT_EQ(right[row] & 0xC0, 0x40) << row;
  }
  const int widest = tables_.rows == 16 ? 7 : 3;
  for (int row = 0; row < tables_.rows; ++row) {
    EXPECT_LE(std::popcount(left[row]), std::popcount(left[widest])) << row;
  }
  // Without this strict comparison a plain block, equally wide in every row, would pass the loop
  // above.
  EXPECT_GT(std::popcount(left[widest]), std::popcount(left[widest - 2]));
}

// The order matters: the name generator calls index 0 Rows16, so Tables16 has to stay first.
INSTANTIATE_TEST_SUITE_P(Heights, GlyphTables, testing::Values(&Tables16, &Tables8),
                         [](const auto& case_info) {
                           return case_info.index == 0 ? "Rows16" : "Rows8";
                         });

TEST(GlyphLoadSet, HoldsTheControlCodesAndBoxCodesTheTablesChange) {
  std::vector<int> expected;
  // Codes 7 and 13 to 15 are not in the set. The list is in ascending order because the scan below
  // yields codes that way and the vectors are compared element by element.
  for (int code : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 0x10, 0x11, 0x1C, 0x1D}) {
    expected.push_back(code);
  }
  for (int code = 0xB4; code <= 0xD7; ++code) expected.push_back(code);
  std::vector<int> in_set;
  for (int code = 0; code < 256; ++code) {
    if (InGlyphLoadSet(static_cast<uint8_t>(code))) in_set.push_back(code);
  }
  EXPECT_EQ(in_set, expected);
  // 15 control codes and the 36 codes from B4h to D7h make 51.
  EXPECT_EQ(in_set.size(), 51u);
  // A redefined code outside the set would never be loaded by it; the reverse is allowed, so the
  // set may hold codes whose shape is unchanged.
  for (uint8_t code : RedefinedCodes) EXPECT_TRUE(InGlyphLoadSet(code)) << int{code};
}

}  // namespace
