// Colour indices map through the palette of the view and of each owner up to the program's.
#include <gtest/gtest.h>

#include "platform/views/tgroup.h"
#include "platform/views/tview.h"

namespace {

template <class Base>
class WithPalette : public Base {
 public:
  WithPalette(const TRect& r, const uint8_t* palette) : Base(r), palette_(palette) {}
  TPalette GetPalette() const override { return TPalette(palette_); }

 private:
  const uint8_t* palette_;
};

// view -> inner group -> outer group; the outer palette holds the attributes.
const uint8_t kViewPalette[] = {3, 2, 3, 4};
const uint8_t kInnerPalette[] = {4, 4, 3, 1, 9};
const uint8_t kOuterPalette[] = {4, 0x1F, 0x2E, 0x3D, 0x00};

struct ThreeOwners {
  WithPalette<TGroup> outer{TRect(0, 0, 40, 10), kOuterPalette};
  WithPalette<TGroup>* inner = new WithPalette<TGroup>(TRect(0, 0, 20, 5), kInnerPalette);
  WithPalette<TView>* view = new WithPalette<TView>(TRect(0, 0, 5, 1), kViewPalette);
  ThreeOwners() {
    outer.Insert(inner);
    inner->Insert(view);
  }
};

TEST(ViewColorsTest, MapColorFollowsEveryOwnersPalette) {
  ThreeOwners chain;
  struct Case {
    uint8_t index;
    uint8_t expected;
  };
  const Case cases[] = {
      {1, 0x3D},              // 1 -> 2 -> 3 -> 0x3D
      {2, 0x1F},              // 2 -> 3 -> 1 -> 0x1F
      {3, TView::ErrorAttr},  // 3 -> 4 -> 9: beyond the outer palette
      {4, TView::ErrorAttr},  // beyond the view's palette
      {0, TView::ErrorAttr},  // index 0 is never a colour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chain.view->MapColor(c.index), c.expected) << int(c.index);
  }
  EXPECT_EQ(chain.view->GetColor(0x0201), 0x1F3D);  // two indices at once
}

TEST(ViewColorsTest, AViewWithoutPaletteLetsTheIndexPass) {
  ThreeOwners chain;
  auto* plain = new TView(TRect(0, 1, 5, 2));
  chain.inner->Insert(plain);
  EXPECT_EQ(plain->MapColor(2), 0x3D);              // inner 2 -> 3 -> 0x3D
  EXPECT_EQ(plain->MapColor(1), TView::ErrorAttr);  // inner 1 -> 4 -> a zero entry
}

}  // namespace
