// Where a subview goes when its owner changes size, by its grow mode and size limits.
#include <gtest/gtest.h>

#include "platform/views/tgroup.h"
#include "platform/views/twindow.h"

namespace {

// Resizes a group with ChangeBounds and checks the bounds its one subview ends up with, by grow
// mode and then at a window's minimum size.
TEST(GrowModesTest, SubviewsFollowTheEdgesTheirGrowModeNames) {
  struct Case {
    const char* name;
    uint8_t mode;
    TRect expected;
  };
  const Case cases[] = {
      {"none", 0, {10, 5, 20, 10}},
      {"right edge", gfGrowHiX, {10, 5, 40, 10}},
      {"both x edges", gfGrowLoX | gfGrowHiX, {30, 5, 40, 10}},
      {"bottom-right corner", gfGrowHiX | gfGrowHiY, {10, 5, 40, 20}},
      {"all edges", gfGrowAll, {30, 15, 40, 20}},
      {"relative", gfGrowAll | gfGrowRel, {15, 8, 30, 15}},
  };
  for (const Case& c : cases) {
    TGroup group(TRect(0, 0, 40, 20));
    auto* child = new TView(TRect(10, 5, 20, 10));
    child->GrowMode = c.mode;
    group.Insert(child);
    // The owner gains 20 columns and 10 rows, so a following right edge goes from 20 to 40;
    // relative mode scales by 1.5 instead, taking top 5 to 7.5, rounded to 8.
    group.ChangeBounds(TRect(0, 0, 60, 30));
    EXPECT_EQ(child->GetBounds(), c.expected) << c.name;
  }
}

TEST(GrowModesTest, AShrinkingOwnerLeavesAWindowItsMinimumSize) {
  TGroup group(TRect(0, 0, 80, 25));
  auto* window = new TWindow(TRect(10, 5, 40, 15), "w", 0);
  window->GrowMode = gfGrowHiX | gfGrowHiY;
  group.Insert(window);
  // Losing 30 columns and 10 rows would bring the corner to (10, 5), leaving no size; 16 by 6 is
  // kept.
  group.ChangeBounds(TRect(0, 0, 50, 15));
  EXPECT_EQ(window->GetBounds(), TRect(10, 5, 26, 11));
}

}  // namespace
