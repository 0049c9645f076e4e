// Moving, resizing and zooming a window by keyboard and mouse, within the desktop's limits and
// the window's size limits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/program_fixture.h"
#include "platform/views/tdesktop.h"
#include "platform/views/twindow.h"
#include "support/golden_screen.h"

namespace {

// The fixture puts one resizable window of 30 by 10 cells at kStart on the desktop. After Insert
// the desktop holds it, so nothing here deletes it.
class WindowPlacementTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    window_ = new TWindow(kStart, "Placed", 1);
    Desktop->Insert(window_);
  }
  static constexpr TRect kStart{10, 5, 40, 15};
  TWindow* window_ = nullptr;
};

// `times` presses of `key`, with Shift held when `shift`.
struct Press {
  // A key word holds the scan code in its high byte, which is the part passed on for a shifted
  // press.
  uint16_t key;
  int times;
  bool shift = false;
};

// Each expected rectangle is the start plus the presses, cut at a limit. Forty times left would
// put the left edge at -30, but one column must stay visible, so it stops at -29 with the right
// edge at 1. Growing left twenty times would leave 10 columns; the minimum of 16 gives a right
// edge of 26.
TEST_F(WindowPlacementTest, KeyboardMoveAndGrowStayWithinTheLimits) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    TRect expected;
  };
  const Case cases[] = {
      {"arrows move", {{kbRight, 2}, {kbDown, 1}}, {12, 6, 42, 16}},
      {"shift grows", {{kbRight, 2, true}, {kbDown, 1, true}}, {10, 5, 42, 16}},
      {"not above the top", {{kbUp, 10}}, {10, 0, 40, 10}},
      {"one column stays on the left", {{kbLeft, 40}}, {-29, 5, 1, 15}},
      {"one column stays on the right", {{kbCtrlRight, 10}}, {79, 5, 109, 15}},
      {"one row stays at the bottom", {{kbDown, 30}}, {10, 24, 40, 34}},
      {"End and PgDn go to the edges", {{kbEnd, 1}, {kbPgDn, 1}}, {50, 15, 80, 25}},
      {"at least the minimum size", {{kbLeft, 20, true}}, {10, 5, 26, 15}},
      {"at most the desktop", {{kbRight, 60, true}}, {10, 5, 90, 15}},
  };
  for (const Case& c : cases) {
    TRect start = kStart;
    // The window keeps the place the previous case left it in, so each case puts it back first.
    window_->Locate(start);
    for (const Press& p : c.presses) {
      for (int i = 0; i < p.times; ++i) {
        if (p.shift) {
          QueueShifted(static_cast<uint8_t>(p.key >> 8));
        } else {
          host_.QueueKey(p.key);
        }
      }
    }
    // The resize command reads keys until Enter or Esc before Message returns. All keys must
    // therefore be queued beforehand, with Enter last, or the call would wait.
    host_.QueueKey(kbEnter);
    Message(window_, evCommand, cmResize, nullptr);
    EXPECT_EQ(window_->GetBounds(), c.expected) << c.name;
  }
}

// The keys move the window five columns and grow it by one row before Esc, so both position and
// size have something to undo.
TEST_F(WindowPlacementTest, EscPutsTheWindowBack) {
  for (int i = 0; i < 5; ++i) host_.QueueKey(kbRight);
  QueueShifted(kbDown >> 8);
  host_.QueueKey(kbEsc);
  Message(window_, evCommand, cmResize, nullptr);
  EXPECT_EQ(window_->GetBounds(), kStart);
  EXPECT_EQ(window_->State & sfDragging, 0);
}

// A drag keeps the distance between mouse and window: 5 right and 3 down turns (10, 5) into (15,
// 8).
TEST_F(WindowPlacementTest, DraggingTheTitleLineMovesAndTheCornerResizes) {
  host_.QueueMouseDown(20, 5);  // on the top line, away from the icons
  host_.QueueMouseMove(25, 8);
  host_.QueueMouseUp(25, 8);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(15, 8, 45, 18));

  host_.QueueMouseDown(44, 17);  // the bottom-right corner
  host_.QueueMouseMove(54, 21);
  host_.QueueMouseUp(54, 21);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(15, 8, 55, 22));

  // The corner at (20, 10) would leave 6 by 3 cells, so the size stops at 16 by 6 and the top-left
  // stays.
  host_.QueueMouseDown(54, 21);
  host_.QueueMouseMove(20, 10);  // smaller than the minimum size
  host_.QueueMouseUp(20, 10);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(15, 8, 31, 14));
}

// Once at row 0 the window still follows the mouse sideways, ten columns to the right.
TEST_F(WindowPlacementTest, MouseMovesStopAtTheTopOfTheDesktop) {
  host_.QueueMouseDown(20, 5);
  host_.QueueMouseMove(20, 0);
  host_.QueueMouseMove(30, 0);
  host_.QueueMouseUp(30, 0);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(20, 0, 50, 10));
}

// The command works with the window as its info pointer and with none.
TEST_F(WindowPlacementTest, ZoomFillsTheDesktopAndZoomingAgainGivesTheOldPlaceBack) {
  Message(window_, evCommand, cmZoom, window_);
  EXPECT_EQ(window_->GetBounds(), TRect(0, 0, 80, 25));
  Message(window_, evCommand, cmZoom, nullptr);
  EXPECT_EQ(window_->GetBounds(), kStart);
  // The frame's zoom icon and a double click on the title line give the same command.
  host_.QueueClick(kStart.B.x - 4, kStart.A.y);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(0, 0, 80, 25));
  host_.QueueDoubleClick(30, 0);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), kStart);
}

TEST_F(WindowPlacementTest, AWindowWithoutTheFlagsIgnoresTheCommands) {
  window_->Flags = 0;
  Message(window_, evCommand, cmZoom, nullptr);
  Message(window_, evCommand, cmResize, nullptr);  // would wait for keys if it moved
  host_.QueueMouseDown(20, 5);
  host_.QueueMouseMove(25, 8);
  host_.QueueMouseUp(25, 8);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), kStart);
}

// The click only selects, though the same title line would start a drag if the mouse moved.
TEST_F(WindowPlacementTest, AClickOnAWindowBehindBringsItToTheFrontWithoutMovingIt) {
  auto* front = new TWindow(TRect(20, 8, 60, 20), "Front", 2);
  Desktop->Insert(front);
  ASSERT_EQ(Desktop->Current, front);
  host_.QueueClick(12, 5);  // the back window's title line, outside the front window
  RunScript();
  EXPECT_EQ(Desktop->Current, window_);
  EXPECT_EQ(Desktop->First(), window_);
  EXPECT_EQ(window_->GetBounds(), kStart);
  EXPECT_TRUE(golden::ScreenMatches(host_, {59, 8}, "┐"));  // the other window is passive now
}

// Letting go elsewhere neither closes the window nor drags it along. After the second click
// window_ dangles and must not be used.
TEST_F(WindowPlacementTest, TheCloseIconClosesOnlyWhenTheButtonIsLetGoOverIt) {
  host_.QueueMouseDown(13, 5);
  host_.QueueMouseMove(20, 9);
  host_.QueueMouseUp(20, 9);
  RunScript();
  EXPECT_EQ(Desktop->Current, window_);
  EXPECT_EQ(window_->GetBounds(), kStart);
  host_.QueueClick(13, 5);
  RunScript();
  EXPECT_EQ(Desktop->Current, nullptr);  // closed and destroyed
}

}  // namespace
