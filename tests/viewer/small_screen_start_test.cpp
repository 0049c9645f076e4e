// The viewer started on a screen smaller than its window: the window lies within the screen.
#include "viewer/viewer_fixture.h"

namespace {

class SmallScreenStartTest : public ViewerTest {
 protected:
  SmallScreenStartTest() : ViewerTest({40, 12, false, true}) {}
};

TEST_F(SmallScreenStartTest, TheWindowStartsWithinTheScreen) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  Check([] {
    const TRect bounds = Viewer()->GetBounds();
    EXPECT_TRUE(bounds.A.x >= 0 && bounds.A.y >= 0 && bounds.B.x <= 40 && bounds.B.y <= 12)
        << bounds.A.x << "," << bounds.A.y << " " << bounds.B.x << "," << bounds.B.y;
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

}  // namespace
