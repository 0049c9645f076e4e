#include "screen/glyph_renderings_registration.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "screen/glyph_roles.h"
#include "screen/glyph_tables.h"

namespace {

TEST(GlyphRenderingsRegistration, GivesTheDisplayEveryRedefinedShapeInBothHeights) {
  host::HeadlessHost host;
  RegisterRedefinedGlyphRenderings();
  const auto& registry = host.machine().glyph_renderings();
  for (uint8_t code : RedefinedCodes) {
    EXPECT_NE(registry.Find(std::span(RedefinedGlyphs16).subspan(code * 16, 16)), nullptr)
        << int{code};
    EXPECT_NE(registry.Find(std::span(RedefinedGlyphs8).subspan(code * 8, 8)), nullptr)
        << int{code};
  }
  const auto* top_left = registry.Find(std::span(RedefinedGlyphs16).subspan(0xC9 * 16, 16));
  ASSERT_NE(top_left, nullptr);
  EXPECT_EQ(*top_left, DefaultRendering(GlyphRole::kFrameTopLeft));
  // Stock shapes stay the display's own.
  EXPECT_EQ(registry.Find(std::span(StandardGlyphs16).subspan('A' * 16, 16)), nullptr);
}

// The symbols for legacy computing (U+1FB00 to U+1FBFF, four UTF-8 bytes from F0 9F AC 80 to
// F0 9F AF BF) are missing from common fonts: every rendering that uses one says what to show
// instead, in characters outside that block.
bool UsesLegacySymbols(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text.compare(i, 2, "\xF0\x9F") == 0 && static_cast<uint8_t>(text[i + 2]) >= 0xAC &&
        static_cast<uint8_t>(text[i + 2]) <= 0xAF) {
      return true;
    }
  }
  return false;
}

TEST(GlyphRoles, EveryRenderingWithASymbolForLegacyComputingHasACommonText) {
  int with_legacy_symbols = 0;
  for (int role = 0; role < kGlyphRoleCount; ++role) {
    const pc::GlyphRendering rendering = DefaultRendering(static_cast<GlyphRole>(role));
    EXPECT_FALSE(UsesLegacySymbols(rendering.common_text)) << role;
    if (!UsesLegacySymbols(rendering.text)) continue;
    ++with_legacy_symbols;
    EXPECT_FALSE(rendering.common_text.empty()) << role;
  }
  EXPECT_EQ(with_legacy_symbols, 4) << "the four frame corners";
}

}  // namespace
