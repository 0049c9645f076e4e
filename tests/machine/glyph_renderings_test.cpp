#include "machine/glyph_renderings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using pc::GlyphRendering;
using pc::GlyphRenderings;

const std::vector<uint8_t> kEightRows = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};

GlyphRendering Text(std::string text) {
  return {std::move(text), false, ""};
}

std::vector<uint8_t> Padded(std::vector<uint8_t> rows, size_t count) {
  rows.resize(count, 0);
  return rows;
}

std::vector<uint8_t> WithRowChanged(std::vector<uint8_t> rows, size_t row) {
  rows[row] ^= 0x01;
  return rows;
}

// Shapes that differ from a registered one by a single pixel, or only by blank rows below it,
// are other shapes.
TEST(GlyphRenderings, FindsOnlyTheShapeRegistered) {
  GlyphRenderings renderings;
  renderings.Register(kEightRows, {"\u25C6", false, ""});
  renderings.Register(Padded(kEightRows, 16), {"\u2666", true, ""});

  ASSERT_NE(renderings.Find(kEightRows), nullptr);
  EXPECT_EQ(*renderings.Find(kEightRows), (GlyphRendering{"\u25C6", false, ""}));
  ASSERT_NE(renderings.Find(Padded(kEightRows, 16)), nullptr);
  EXPECT_EQ(*renderings.Find(Padded(kEightRows, 16)), (GlyphRendering{"\u2666", true, ""}));
  EXPECT_EQ(renderings.Find(Padded(kEightRows, 14)), nullptr);
  EXPECT_EQ(renderings.Find(WithRowChanged(kEightRows, 0)), nullptr);
  EXPECT_EQ(renderings.Find(WithRowChanged(kEightRows, 7)), nullptr);
  EXPECT_EQ(renderings.Find({}), nullptr);
}

// A text of its own for each code.
std::string NameOf(uint8_t code) {
  return {static_cast<char>('A' + code % 26)};
}

// Shapes registered in any order are all found, each with its own rendering.
TEST(GlyphRenderings, KeepsShapesRegisteredInAnyOrder) {
  GlyphRenderings renderings;
  const std::vector<uint8_t> codes = {0x80, 0x01, 0xFF, 0x40, 0x00, 0x7F};
  for (const uint8_t code : codes) {
    renderings.Register(std::vector<uint8_t>(16, code), Text(NameOf(code)));
  }
  for (const uint8_t code : codes) {
    const GlyphRendering* found = renderings.Find(std::vector<uint8_t>(16, code));
    ASSERT_NE(found, nullptr) << int{code};
    EXPECT_EQ(found->text, NameOf(code)) << int{code};
  }
}

TEST(GlyphRenderings, ALaterRegistrationReplacesTheRenderingAndCountsAsAChange) {
  GlyphRenderings renderings;
  renderings.Register(kEightRows, Text("a"));
  const uint64_t count = renderings.change_count();
  renderings.Register(kEightRows, {"b", true, ""});
  EXPECT_GT(renderings.change_count(), count);
  ASSERT_NE(renderings.Find(kEightRows), nullptr);
  EXPECT_EQ(*renderings.Find(kEightRows), (GlyphRendering{"b", true, ""}));
}

// No character is taller than a slot of the character generator, so no such shape is ever
// looked up; one registered is not kept, and one looked up is not found.
TEST(GlyphRenderings, AShapeTallerThanASlotIsNotKept) {
  GlyphRenderings renderings;
  const std::vector<uint8_t> tall(GlyphRenderings::kMostRows + 1, 0xFF);
  renderings.Register(tall, Text("x"));
  EXPECT_EQ(renderings.Find(tall), nullptr);
  EXPECT_EQ(renderings.Find(std::vector<uint8_t>(GlyphRenderings::kMostRows, 0xFF)), nullptr);
  const std::vector<uint8_t> slot(GlyphRenderings::kMostRows, 0xFF);
  renderings.Register(slot, Text("y"));
  ASSERT_NE(renderings.Find(slot), nullptr);
  EXPECT_EQ(renderings.Find(slot)->text, "y");
}

}  // namespace
