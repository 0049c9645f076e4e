/*
 * Exercises the mouse driver from both sides: a program calling INT 33h, and a host that moves the
 * pointer, presses buttons and turns the wheel. The host counts in text cells while INT 33h
 * answers in pixels, eight to a cell each way. Tests that depend on the ranges describe the screen
 * first and reset afterwards, since the reset is what picks up the new size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

class MouseTest : public testing::Test {
 protected:
  pc::MouseDriver& mouse() { return headless_.machine().mouse(); }

  // Starts from fresh registers on each call, so nothing carries over from one call to the next
  // except the driver's own state.
  static pc::Registers Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Registers regs;
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    pc::Intr(0x33, regs);
    return regs;
  }

  // The text screen the BIOS data area describes, which a reset takes its ranges from.
  static void SetScreen(uint16_t columns, uint8_t rows) {
    // The BIOS data area keeps the last row's number, so 25 rows are stored as 24; rows must be at
    // least 1, as 0 would wrap to 255.
    pc::Poke16(pc::bda::kColumns, columns);
    pc::Poke8(pc::bda::kRowsMinusOne, static_cast<uint8_t>(rows - 1));
  }

  host::HeadlessHost headless_;
};

TEST_F(MouseTest, ResetReportsADriverWithThreeButtons) {
  const pc::Registers regs = Call(0x0000);
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(regs.bx, 3);
}

struct ScreenCase {
  const char* name;
  uint16_t columns;
  uint8_t rows;
  // The last pixel of each range, eight per cell less one: 132 columns give 1055 and 43 rows give
  // 343.
  uint16_t max_x, max_y;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// MouseTest is already a testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class ResetRanges : public MouseTest, public testing::WithParamInterface<ScreenCase> {};

// Moving the host's pointer far beyond the screen shows where the ranges end.
TEST_P(ResetRanges, CoverTheTextScreenInPixels) {
  const ScreenCase& c = GetParam();
  SetScreen(c.columns, c.rows);
  Call(0x0000);
  mouse().HostMoveTo(1000, 1000);
  pc::Registers regs = Call(0x0003);
  EXPECT_EQ(regs.cx, c.max_x);
  EXPECT_EQ(regs.dx, c.max_y);
  mouse().HostMoveTo(-5, -5);
  regs = Call(0x0003);
  EXPECT_EQ(regs.cx, 0);
  EXPECT_EQ(regs.dx, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResetRanges,
                         testing::Values(ScreenCase{"Text80x25", 80, 25, 639, 199},
                                         ScreenCase{"Text80x50", 80, 50, 639, 399},
                                         ScreenCase{"Text132x43", 132, 43, 1055, 343}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(MouseTest, ResetKeepsThePointerWhereTheHostHasItOnceTheScreenGrows) {
  SetScreen(80, 25);
  Call(0x0000);
  mouse().HostMoveTo(100, 40);  // beyond 80 by 25: held at the edge
  EXPECT_EQ(Call(0x0003).cx, 639);
  SetScreen(132, 50);
  Call(0x0000);
  const pc::Registers regs = Call(0x0003);
  // The host has not moved since, so its unclamped cell 100,40 must have been kept: 100 * 8 = 800
  // and 40 * 8 = 320.
  EXPECT_EQ(regs.cx, 800);
  EXPECT_EQ(regs.dx, 320);
}

TEST_F(MouseTest, PositionAndButtonsAreReportedInPixels) {
  SetScreen(80, 25);
  Call(0x0000);
  mouse().HostMoveTo(10, 5);
  mouse().HostSetButtons(pc::MouseDriver::kLeftButton | pc::MouseDriver::kMiddleButton);
  pc::Registers regs = Call(0x0003);
  // Left is bit 0 and middle is bit 2, which together make 5; right is bit 1.
  EXPECT_EQ(regs.bx, 0x0005);
  EXPECT_EQ(regs.cx, 80);
  EXPECT_EQ(regs.dx, 40);
  mouse().HostSetButtons(pc::MouseDriver::kRightButton);
  EXPECT_EQ(Call(0x0003).bx, 0x0002);
}

TEST_F(MouseTest, WheelCounterIsReportedSignedInBhAndClearedByTheRead) {
  Call(0x0000);
  mouse().HostWheel(2);
  mouse().HostWheel(1);
  EXPECT_EQ(Call(0x0003).bh(), 3);
  EXPECT_EQ(Call(0x0003).bh(), 0);
  mouse().HostWheel(-2);
  EXPECT_EQ(static_cast<int8_t>(Call(0x0003).bh()), -2);
  mouse().HostWheel(300);  // more than a byte holds: the most it can say
  EXPECT_EQ(static_cast<int8_t>(Call(0x0003).bh()), 127);
  mouse().HostWheel(1);
  mouse().HostSetButtons(pc::MouseDriver::kLeftButton);
  // BH is 1, so what was left of the 300 beyond 127 was dropped by the earlier read and not
  // carried over.
  EXPECT_EQ(Call(0x0003).bx, 0x0101) << "wheel and buttons share BX";
}

TEST_F(MouseTest, ResetClearsTheWheelCounter) {
  mouse().HostWheel(4);
  Call(0x0000);
  EXPECT_EQ(Call(0x0003).bh(), 0);
}

TEST_F(MouseTest, WheelSupportCheck) {
  const pc::Registers regs = Call(0x0011);
  EXPECT_EQ(regs.ax, 0x574D);
  EXPECT_EQ(regs.cx & 0x0001, 0x0001);
}

TEST_F(MouseTest, ShowAndHideKeepTheDriversCounter) {
  Call(0x0000);
  EXPECT_FALSE(mouse().cursor_shown()) << "a reset hides the cursor";
  Call(0x0001);
  EXPECT_TRUE(mouse().cursor_shown());
  // Taking shown as 0, the two hides lead to -2, the next show to -1, still hidden, and the one
  // after it to 0.
  Call(0x0002);
  Call(0x0002);
  Call(0x0001);
  EXPECT_FALSE(mouse().cursor_shown()) << "two hides need two shows";
  Call(0x0001);
  EXPECT_TRUE(mouse().cursor_shown());
  Call(0x0001);  // shows beyond "shown" are not counted
  Call(0x0002);
  EXPECT_FALSE(mouse().cursor_shown());
  Call(0x0001);
  Call(0x0000);
  EXPECT_FALSE(mouse().cursor_shown());
}

struct PlacementCase {
  const char* name;
  uint16_t function;  // 7 horizontal or 8 vertical range, with CX and DX
  uint16_t first, second;
  uint16_t set_x, set_y;  // then function 4
  uint16_t x, y;          // and what function 3 reports
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.name;
}

class Placement : public MouseTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, SetPositionStaysInsideTheRanges) {
  const PlacementCase& c = GetParam();
  SetScreen(80, 25);
  Call(0x0000);
  // Sets one axis only; the other keeps the range the reset gave it, which is why BeyondTheScreen
  // still ends at y 199.
  Call(c.function, c.first, c.second);
  Call(0x0004, c.set_x, c.set_y);
  const pc::Registers regs = Call(0x0003);
  EXPECT_EQ(regs.cx, c.x);
  EXPECT_EQ(regs.dx, c.y);
}

// Positions are taken as signed: FFF8h is -8 and is held at 0, where an unsigned reading would
// land on the far edge. Swapped bounds 160 and 80 mean 80 to 160, so x 200 becomes 160.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Placement,
    testing::Values(PlacementCase{"InsideTheScreen", 0x0007, 0, 639, 320, 96, 320, 96},
                    PlacementCase{"BeyondTheScreen", 0x0007, 0, 639, 700, 300, 639, 199},
                    PlacementCase{"NegativeIsHeldAtZero", 0x0008, 0, 199, 0xFFF8, 0xFFF0, 0, 0},
                    PlacementCase{"NarrowedHorizontally", 0x0007, 80, 160, 8, 8, 80, 8},
                    PlacementCase{"NarrowedVertically", 0x0008, 16, 32, 8, 100, 8, 32},
                    PlacementCase{"SwappedBoundsAreTakenInOrder", 0x0007, 160, 80, 200, 0, 160, 0}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(MouseTest, NarrowingARangeMovesThePointerIntoIt) {
  SetScreen(80, 25);
  Call(0x0000);
  mouse().HostMoveTo(70, 20);
  // The pointer stands at pixel 560,160 here, and the range calls alone must pull it in, with no
  // move or function 4 in between.
  Call(0x0007, 0, 100);
  Call(0x0008, 0, 50);
  const pc::Registers regs = Call(0x0003);
  EXPECT_EQ(regs.cx, 100);
  EXPECT_EQ(regs.dx, 50);
}

}  // namespace
