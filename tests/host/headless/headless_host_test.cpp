/*
 * Tests the scripted host from both ends: the scan codes that a key code is turned into, and what
 * a program sees through the BIOS interrupts and the host's waits. Time is virtual and input comes
 * from a queue, so no test depends on a real keyboard or clock.
 */
#include "host/headless/headless_host.h"
#include "machine/machine.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/us_keyboard/key_strokes.h"
#include "machine/pc.h"

namespace {

using Codes = std::vector<uint8_t>;

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct StrokeCase {
  const char* name;
  uint16_t key_code;
  Codes strokes;
};

class KeyStrokes : public testing::TestWithParam<StrokeCase> {};

TEST_P(KeyStrokes, MakesModifiersBeforeAndBreaksThemAfter) {
  EXPECT_EQ(host::KeyStrokesFor(GetParam().key_code), GetParam().strokes);
}

// A key code has the BIOS form, scan code in the high byte and character in the low one. A release
// is the press code plus 80h, so 1Eh ends with 9Eh, and an E0h prefix is sent again before the
// release. Some codes don't carry the key's own scan code: Alt+1 is 7800h, yet the key pressed is
// 02h.
INSTANTIATE_TEST_SUITE_P(
    UsKeyboard, KeyStrokes,
    testing::Values(StrokeCase{"LowerA", 0x1E61, {0x1E, 0x9E}},
                    StrokeCase{"UpperA", 0x1E41, {0x2A, 0x1E, 0x9E, 0xAA}},
                    StrokeCase{"Exclamation", 0x0221, {0x2A, 0x02, 0x82, 0xAA}},
                    StrokeCase{"Enter", 0x1C0D, {0x1C, 0x9C}},
                    StrokeCase{"Escape", 0x011B, {0x01, 0x81}},
                    StrokeCase{"CtrlL", 0x260C, {0x1D, 0x26, 0xA6, 0x9D}},
                    StrokeCase{"AltX", 0x2D00, {0x38, 0x2D, 0xAD, 0xB8}},
                    StrokeCase{"AltDigit1", 0x7800, {0x38, 0x02, 0x82, 0xB8}},
                    StrokeCase{"F3", 0x3D00, {0x3D, 0xBD}},
                    StrokeCase{"CtrlF5", 0x6200, {0x1D, 0x3F, 0xBF, 0x9D}},
                    StrokeCase{"AltF10", 0x7100, {0x38, 0x44, 0xC4, 0xB8}},
                    StrokeCase{"ShiftF1", 0x5400, {0x2A, 0x3B, 0xBB, 0xAA}},
                    StrokeCase{"F12", 0x8600, {0x58, 0xD8}},
                    StrokeCase{"ShiftTab", 0x0F00, {0x2A, 0x0F, 0x8F, 0xAA}},
                    StrokeCase{"Up", 0x4800, {0xE0, 0x48, 0xE0, 0xC8}},
                    StrokeCase{"CtrlPgDn", 0x7600, {0x1D, 0xE0, 0x51, 0xE0, 0xD1, 0x9D}},
                    StrokeCase{"GreyEnd", 0x4FE0, {0xE0, 0x4F, 0xE0, 0xCF}},
                    StrokeCase{"AltSpace", 0x0200, {0x38, 0x39, 0xB9, 0xB8}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The second code pairs a real scan code with a character that key doesn't produce, so both halves
// have to match.
TEST(KeyStrokes, RefusesCodesNoKeyGives) {
  EXPECT_FALSE(host::KeyStrokesFor(0xFF00));
  EXPECT_FALSE(host::KeyStrokesFor(0x1E62));  // 'b' on the A key
  EXPECT_FALSE(host::KeyCodeForCharacter('\x80'));
}

// Every key code a test may script comes back from the BIOS unchanged, so scripts and the
// machine's keyboard agree.
TEST(HeadlessHost, ScriptedKeysReachTheBiosAsTheirKeyCodes) {
  // A mix of plain, shifted, Ctrl, Alt, function and cursor keys, with space (3920h) and backspace
  // (0E08h) added to those in the table above.
  const std::vector<uint16_t> codes{0x1E61, 0x1E41, 0x1C0D, 0x011B, 0x260C, 0x2D00, 0x3D00,
                                    0x6200, 0x7100, 0x0F00, 0x4800, 0x7600, 0x3920, 0x0E08};
  host::HeadlessHost headless;
  for (uint16_t code : codes) {
    // Queued before the interrupt, because function 00h returns only once it has a key.
    headless.QueueKey(code);
    pc::Registers regs;
    regs.set_ah(0x00);  // wait for a key
    pc::Intr(0x16, regs);
    EXPECT_EQ(regs.ax, code) << std::hex << "key code " << code;
  }
}

// With no deadline and an empty script nothing could ever end the wait, so it throws instead of
// hanging.
TEST(HeadlessHost, IdleWithNothingScriptedEndsTheTest) {
  host::HeadlessHost headless;
  EXPECT_THROW(headless.WaitForInput(std::nullopt, pc::HostLink::WaitKind::kIdle),
               host::ScriptExhausted);
}

// A clock poll moves Now() exactly to its deadline and leaves the queued action alone; only the
// idle wait that follows runs it.
TEST(HeadlessHost, ClockPollsAdvanceVirtualTimeWithoutTakingInput) {
  host::HeadlessHost headless;
  bool ran = false;
  headless.QueueAction([&] { ran = true; });
  const auto deadline = std::chrono::milliseconds(55);
  headless.WaitForInput(deadline, pc::HostLink::WaitKind::kClockPoll);
  EXPECT_EQ(headless.Now(), deadline);
  EXPECT_FALSE(ran);
  headless.WaitForInput(std::nullopt, pc::HostLink::WaitKind::kIdle);
  EXPECT_TRUE(ran);
}

TEST(HeadlessHost, InspectsModeBlinkVectorsAndTheLog) {
  host::HeadlessHost headless({80, 25, true, true});
  EXPECT_EQ(headless.VideoMode(), 0x07);
  EXPECT_EQ(headless.VectorName(0x10), "video BIOS");
  // Recording starts just before the call, so the single entry expected below is this INT 10h.
  headless.Log().SetRecording(true);
  pc::Registers regs;
  regs.ax = 0x1003;  // blink off
  pc::Intr(0x10, regs);
  EXPECT_FALSE(headless.BlinkEnabled());
  ASSERT_EQ(headless.Log().entries().size(), 1u);
  EXPECT_EQ(pc::Describe(headless.Log().entries()[0]), "int 10 ax=1003");
}

}  // namespace
