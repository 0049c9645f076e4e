// Scroll bars (keys, ranges, broadcasts, mouse) and the scroller that follows them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/program_fixture.h"
#include "platform/views/tscrollbar.h"
#include "platform/views/tscroller.h"
#include "platform/views/twindow.h"
#include "support/golden_screen.h"

namespace {

// Counts the scroll bar broadcasts its owner receives.
class BroadcastCounter : public TView {
 public:
  BroadcastCounter() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What != evBroadcast) return;
    if (event.Message.Command == cmScrollBarChanged) ++changed;
    if (event.Message.Command == cmScrollBarClicked) ++clicked;
  }
  int changed = 0;
  int clicked = 0;
};

// A scroller that counts its redraws.
class CountingScroller : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    ++draws;
    TScroller::Draw();
  }
  int draws = 0;
};

// A scroll bar that counts its drawings.
class CountingBar : public TScrollBar {
 public:
  using TScrollBar::TScrollBar;
  void Draw() override {
    ++draws;
    TScrollBar::Draw();
  }
  int draws = 0;
};

class ScrollBarTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    window_ = new TWindow(TRect(0, 0, 40, 14), "Bars", wnNoNumber);
    vertical_ = counting_vertical_ = new CountingBar(TRect(39, 1, 40, 13));
    horizontal_ = new TScrollBar(TRect(2, 13, 38, 14));
    counter_ = new BroadcastCounter;
    for (TView* v : std::initializer_list<TView*>{vertical_, horizontal_, counter_}) {
      window_->Insert(v);
    }
    Desktop->Insert(window_);
  }
  uint16_t Key(TScrollBar* bar, uint16_t key) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = key;
    bar->HandleEvent(e);
    return e.What;
  }

  TWindow* window_ = nullptr;
  TScrollBar* vertical_ = nullptr;
  CountingBar* counting_vertical_ = nullptr;  // the same bar
  TScrollBar* horizontal_ = nullptr;
  BroadcastCounter* counter_ = nullptr;
};

struct KeyCase {
  uint16_t key;
  int value;  // after the key, from 5 in 0..20 with steps 8 and 1; -1: the key is not taken
};

TEST_F(ScrollBarTest, KeysOfEachDirection) {
  const KeyCase verticalCases[] = {{kbUp, 4},           {kbDown, 6},        {kbPgUp, 0},
                                   {kbPgDn, 13},        {kbCtrlPgUp, 0},    {kbCtrlPgDn, 20},
                                   {0x1205 /*^E*/, 4},  {0x2D18 /*^X*/, 6}, {0x1312 /*^R*/, 0},
                                   {0x2E03 /*^C*/, 13}, {kbLeft, -1},       {kbHome, -1},
                                   {kbCtrlRight, -1}};
  const KeyCase horizontalCases[] = {
      {kbLeft, 4}, {kbRight, 6},       {kbCtrlLeft, 0},    {kbCtrlRight, 13},  {kbHome, 0},
      {kbEnd, 20}, {0x1F13 /*^S*/, 4}, {0x2004 /*^D*/, 6}, {0x1E01 /*^A*/, 0}, {0x2106 /*^F*/, 20},
      {kbUp, -1},  {kbPgDn, -1},       {kbCtrlPgUp, -1}};
  for (auto [bar, cases] :
       {std::pair{vertical_,
                  std::vector<KeyCase>(std::begin(verticalCases), std::end(verticalCases))},
        std::pair{horizontal_,
                  std::vector<KeyCase>(std::begin(horizontalCases), std::end(horizontalCases))}}) {
    for (const KeyCase& c : cases) {
      bar->SetParams(5, 0, 20, 8, 1);
      uint16_t left = Key(bar, c.key);
      EXPECT_EQ(bar->Value, c.value < 0 ? 5 : c.value) << std::hex << c.key;
      EXPECT_EQ(left, c.value < 0 ? evKeyDown : evNothing) << std::hex << c.key;
    }
  }
}

TEST_F(ScrollBarTest, AHiddenBarTakesNoKeys) {
  vertical_->SetParams(5, 0, 20, 8, 1);
  vertical_->Hide();
  EXPECT_EQ(Key(vertical_, kbDown), evKeyDown);
  EXPECT_EQ(vertical_->Value, 5);
}

TEST_F(ScrollBarTest, ParamsAreClippedAndOnlyValueChangesAreBroadcast) {
  vertical_->SetParams(50, 0, 20, 8, 1);
  EXPECT_EQ(vertical_->Value, 20);
  EXPECT_EQ(counter_->changed, 1);
  vertical_->SetRange(0, 30);  // the value stays: no broadcast
  EXPECT_EQ(counter_->changed, 1);
  vertical_->SetRange(0, 10);  // the value is cut to the new maximum
  EXPECT_EQ(vertical_->Value, 10);
  EXPECT_EQ(counter_->changed, 2);
  vertical_->SetRange(10, 5);  // a maximum below the minimum becomes the minimum
  EXPECT_EQ(vertical_->Max, 10);
  vertical_->SetValue(-3);
  EXPECT_EQ(vertical_->Value, 10);
  EXPECT_EQ(counter_->changed, 2);
}

TEST_F(ScrollBarTest, DrawsArrowsPageAreaAndThumb) {
  // The vertical bar is 12 cells: arrows at 1 and 12, the thumb on cells 2..11 of the screen.
  vertical_->SetParams(0, 0, 9, 1, 1);
  EXPECT_TRUE(golden::ScreenMatches(host_, {39, 1}, "▲\n■\n▒"));
  EXPECT_TRUE(golden::ScreenMatches(host_, {39, 12}, "▼"));
  vertical_->SetValue(9);
  EXPECT_TRUE(golden::ScreenMatches(host_, {39, 2}, "▒"));
  EXPECT_TRUE(golden::ScreenMatches(host_, {39, 11}, "■"));
  horizontal_->SetParams(0, 0, 0, 1, 1);  // an empty range shows no thumb
  EXPECT_TRUE(golden::ScreenMatches(host_, {2, 13}, "◄▓"));
  EXPECT_TRUE(golden::ScreenMatches(host_, {37, 13}, "►"));
}

struct RedrawCase {
  int from;  // the value before, in 0..100
  int value;
  int max;
  bool draws;
  const char* column;  // the bar's cells from the up arrow to the fourth page cell
};

// A change that leaves the thumb in its cell, of a bar that shows it, draws nothing.
TEST_F(ScrollBarTest, ABarRedrawsOnlyWhatItsThumbOrRangeChanges) {
  const RedrawCase cases[] = {
      {0, 1, 100, false, "▲\n■\n▒\n▒\n▒"},    // 1 of 100 rounds to the first cell
      {0, 6, 100, true, "▲\n▒\n■\n▒\n▒"},     // 6 of 100 to the second
      {0, 0, 200, false, "▲\n■\n▒\n▒\n▒"},    // a longer range, the thumb still first
      {40, 0, 0, true, "▲\n▓\n▓\n▓\n▓"},      // an empty range shows no thumb
      {50, 55, 100, false, "▲\n▒\n▒\n▒\n▒"},  // 50 and 55 share the sixth cell
  };
  for (const RedrawCase& c : cases) {
    vertical_->SetParams(c.from, 0, 100, 10, 1);
    const int before = counting_vertical_->draws;
    vertical_->SetParams(c.value, 0, c.max, 10, 1);
    EXPECT_EQ(counting_vertical_->draws - before, c.draws ? 1 : 0) << c.from << " to " << c.value;
    EXPECT_TRUE(golden::ScreenMatches(host_, {39, 1}, c.column)) << c.from << " to " << c.value;
  }
}

// A dropped thumb stands where the mouse left it until the value it gives moves it to the value's
// own cell, which on a short range is another one.
TEST_F(ScrollBarTest, ADroppedThumbMovesToItsValuesCell) {
  vertical_->SetParams(2, 0, 3, 1, 1);  // 2 of 3: the seventh cell, screen row 8
  host_.QueueMouseDown(39, 8);
  host_.QueueMouseMove(39, 4);
  host_.QueueMouseUp(39, 4);  // the third cell gives 1, whose cell is the fourth
  RunScript();
  EXPECT_EQ(vertical_->Value, 1);
  EXPECT_TRUE(golden::ScreenMatches(host_, {39, 4}, "▒\n■\n▒"));
}

TEST_F(ScrollBarTest, MouseOnArrowsPagesAndThumb) {
  vertical_->SetParams(0, 0, 100, 10, 1);
  host_.QueueClick(39, 12);  // the down arrow
  host_.QueueAction([this] { EXPECT_EQ(vertical_->Value, 1); });
  host_.QueueClick(39, 10);  // the page area below the thumb
  host_.QueueAction([this] { EXPECT_EQ(vertical_->Value, 11); });
  host_.QueueClick(39, 1);  // the up arrow
  host_.QueueAction([this] { EXPECT_EQ(vertical_->Value, 10); });
  // Dragging the thumb to the last cell of the page area gives the maximum.
  host_.QueueAction([this] { EXPECT_TRUE(golden::ScreenMatches(host_, {39, 3}, "■")); });
  host_.QueueMouseDown(39, 3);
  host_.QueueMouseMove(39, 8);
  host_.QueueMouseMove(39, 11);
  host_.QueueMouseUp(39, 11);
  RunScript();
  EXPECT_EQ(vertical_->Value, 100);
  EXPECT_EQ(counter_->clicked, 4);
}

TEST_F(ScrollBarTest, AHeldArrowRepeats) {
  horizontal_->SetParams(0, 0, 100, 10, 1);
  host_.QueueMouseDown(37, 13);
  for (int i = 0; i < 20; ++i) host_.QueueWait(std::chrono::milliseconds(100));
  host_.QueueMouseUp(37, 13);
  RunScript();
  EXPECT_GT(horizontal_->Value, 5);
}

// The tallest screen the machine gives at 80 columns, 204 rows, holds a bar longer than the
// cells of a draw buffer: every cell of its column is drawn, the down arrow last.
class TallScreenTest : public ProgramTest {
 protected:
  TallScreenTest() : ProgramTest({80, 204, false, true}) {}
};

TEST_F(TallScreenTest, AScrollBarTallerThanADrawBufferReadsNoCellPastIt) {
  auto* window = new TWindow(TRect(0, 0, 80, 204), "Tall", wnNoNumber);
  auto* bar = new TScrollBar(TRect(79, 1, 80, 203));
  window->Insert(bar);
  Desktop->Insert(window);
  // The value, and the screen row its thumb is on.
  for (auto [value, thumb] : {std::pair{0, 2}, std::pair{50, 102}, std::pair{100, 201}}) {
    bar->SetParams(value, 0, 100, 10, 1);
    std::string column;
    for (int row = 1; row < 203; ++row) {
      if (row > 1) column += '\n';
      column += row == 1 ? "▲" : row == 202 ? "▼" : row == thumb ? "■" : "▒";
    }
    EXPECT_TRUE(golden::ScreenMatches(host_, {79, 1}, column)) << "value " << value;
  }
}

class ScrollerTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    vertical_->Options |= ofPreProcess;
    scroller_ = new CountingScroller(TRect(1, 1, 21, 11), horizontal_, vertical_);
    window_->Insert(scroller_);
  }
  CountingScroller* scroller_ = nullptr;
};

TEST_F(ScrollerTest, LimitsSetTheRangesAndKeepTheValuesClipped) {
  scroller_->SetLimit(100, 50);
  EXPECT_EQ(vertical_->Max, 40);  // the limit less the height
  EXPECT_EQ(horizontal_->Max, 80);
  EXPECT_EQ(vertical_->PgStep, 9);  // a page is the height less one
  EXPECT_EQ(horizontal_->PgStep, 19);
  scroller_->ScrollTo(5, 45);
  EXPECT_EQ(scroller_->Delta, (TPoint{5, 40}));
  scroller_->SetLimit(100, 20);
  EXPECT_EQ(scroller_->Delta, (TPoint{5, 10}));
  scroller_->SetLimit(10, 5);  // smaller than the view: nothing to scroll
  EXPECT_EQ(scroller_->Delta, (TPoint{0, 0}));
  EXPECT_EQ(vertical_->Max, 0);
}

TEST_F(ScrollerTest, ScrollToRedrawsOnce) {
  scroller_->SetLimit(100, 50);
  int before = scroller_->draws;
  scroller_->ScrollTo(10, 10);
  EXPECT_EQ(scroller_->draws, before + 1);
  scroller_->ScrollTo(10, 10);
  EXPECT_EQ(scroller_->draws, before + 1);
}

TEST_F(ScrollerTest, BarsShowWhileActiveAndSelectedAndTakeKeysFirst) {
  scroller_->SetLimit(100, 50);
  scroller_->Select();
  EXPECT_TRUE(vertical_->GetState(sfVisible));
  EXPECT_TRUE(horizontal_->GetState(sfVisible));
  host_.QueueKey(kbPgDn);  // through the window: the vertical bar has the pre-process option
  host_.QueueAction([this] { EXPECT_EQ(scroller_->Delta.y, 9); });
  host_.QueueAction([] {
    auto* other = new TWindow(TRect(50, 0, 70, 10), "Other", wnNoNumber);
    Desktop->Insert(other);
  });
  RunScript();
  EXPECT_FALSE(vertical_->GetState(sfVisible));  // its window is no longer active
  EXPECT_FALSE(horizontal_->GetState(sfVisible));
}

// A notch of the wheel scrolls three lines, over the scroller or over its bar; the other way
// scrolls back, and the range still clips.
TEST_F(ScrollerTest, TheWheelScrollsThreeLinesANotch) {
  scroller_->SetLimit(100, 50);
  scroller_->Select();
  host_.QueueWheel(5, 5, 1);  // over the scroller (window and screen coordinates agree here)
  host_.QueueAction([this] { EXPECT_EQ(scroller_->Delta.y, 3); });
  host_.QueueWheel(39, 5, 2);  // over the vertical bar
  host_.QueueAction([this] { EXPECT_EQ(scroller_->Delta.y, 9); });
  host_.QueueWheel(5, 5, -5);
  host_.QueueAction([this] { EXPECT_EQ(scroller_->Delta.y, 0); });
  RunScript();
}

}  // namespace
