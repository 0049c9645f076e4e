#include "screen/glyph_renderings_registration.h"

#include <gtest/gtest.h>

#include <span>

#include "host/headless/headless_host.h"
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

}  // namespace
