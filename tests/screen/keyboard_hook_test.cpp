#include "screen/keyboard_hook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/terminal/key_translator.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/tevent.h"
#include "platform/views/program_globals.h"
#include "screen/glyph_application.h"

namespace {

using ScanCodes = std::vector<uint8_t>;
using KeyCodes = std::vector<uint16_t>;

// An application that keeps every event posted to it, so that a second post into the single
// pending slot is seen too.
class RecordingApplication : public TGlyphApplication {
 public:
  void PutEvent(TEvent& event) override {
    posted.push_back(event);
    TGlyphApplication::PutEvent(event);
  }
  std::vector<TEvent> posted;
};

class KeyboardHookTest : public testing::Test {
 protected:
  // The hook's memory of the last byte survives from one application to the next, as it
  // does in a process; each test starts from a keyboard that has seen nothing.
  void SetUp() override {
    LastScanCode = 0;
    PrevScanCode = 0;
  }

  void Type(const ScanCodes& codes) { host_.machine().keyboard_controller().PushScanCodes(codes); }
  pc::FarPointer KeyboardVector() { return host_.machine().interrupts().Vector(0x09); }

  host::HeadlessHost host_;
};

struct TapCase {
  const char* name;
  ScanCodes typed;
  KeyCodes posted;
  friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class TapCases : public KeyboardHookTest, public testing::WithParamInterface<TapCase> {};

TEST_P(TapCases, PostsALoneTapAndNothingElse) {
  RecordingApplication application;
  Type(GetParam().typed);
  KeyCodes posted;
  for (const TEvent& event : application.posted) {
    EXPECT_EQ(event.What, evKeyDown);
    posted.push_back(event.KeyDown.KeyCode);
  }
  EXPECT_EQ(posted, GetParam().posted);
}

INSTANTIATE_TEST_SUITE_P(
    ScanCodeSequences, TapCases,
    testing::Values(
        // Alt and Ctrl are crossed: the Alt tap carries Ctrl's make code and vice versa.
        TapCase{"LeftAlt", {0x38, 0xB8}, {kbAltTap}},
        TapCase{"AltHeldWithAutoRepeat", {0x38, 0x38, 0x38, 0x38, 0xB8}, {kbAltTap}},
        TapCase{"RightAlt", {0xE0, 0x38, 0xE0, 0xB8}, {kbAltTap}},
        TapCase{"LeftCtrl", {0x1D, 0x9D}, {kbCtrlTap}},
        TapCase{"RightCtrl", {0xE0, 0x1D, 0xE0, 0x9D}, {kbCtrlTap}},
        TapCase{"LeftShift", {0x2A, 0xAA}, {kbLeftShiftTap}},
        TapCase{"RightShift", {0x36, 0xB6}, {kbRightShiftTap}},
        TapCase{"F11", {0x57, 0xD7}, {kbF11Tap}}, TapCase{"F12", {0x58, 0xD8}, {kbF12Tap}},
        TapCase{"TwoTapsInARow", {0x38, 0xB8, 0x1D, 0x9D}, {kbAltTap, kbCtrlTap}},
        TapCase{"AltX", {0x38, 0x2D, 0xAD, 0xB8}, {}},
        TapCase{"ShiftWithALetter", {0x2A, 0x1E, 0x9E, 0xAA}, {}},
        TapCase{"F11WithAnotherKey", {0x57, 0x1E, 0x9E, 0xD7}, {}},
        TapCase{"AnOrdinaryKey", {0x1E, 0x9E}, {}},
        TapCase{"CtrlAltDel", {0x1D, 0x38, 0xE0, 0x53, 0xE0, 0xD3, 0xB8, 0x9D}, {}},
        TapCase{"ReleaseOfAKeyPressedBeforeAnother", {0x38, 0x2A, 0xB8, 0xAA}, {}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The terminal lost the focus with a modifier held (Alt+Tab to another window, Ctrl+Z): the
// host lets go of the key, which the hook must not take for a lone tap. A tap after the focus
// came back is one.
TEST_F(KeyboardHookTest, KeysLetGoOfForALostFocusMakeNoTap) {
  using host::Key;
  using host::KeyAction;
  for (const auto& [name, key, modifier, tap] :
       {std::tuple{"Alt", Key::kLeftAlt, host::modifier::kAlt, kbAltTap},
        std::tuple{"Ctrl", Key::kLeftCtrl, host::modifier::kCtrl, kbCtrlTap},
        std::tuple{"Shift", Key::kLeftShift, host::modifier::kShift, kbLeftShiftTap}}) {
    SCOPED_TRACE(name);
    RecordingApplication application;
    host::KeyTranslator keys;
    keys.SetReleasesReported(true);
    Type(keys.Translate({key, 0, modifier, KeyAction::kPress, 0}));
    Type(keys.ReleaseAll());
    EXPECT_TRUE(application.posted.empty());
    Type(keys.Translate({key, 0, modifier, KeyAction::kPress, 0}));
    Type(keys.Translate({key, 0, 0, KeyAction::kRelease, 0}));
    ASSERT_EQ(application.posted.size(), 1u);
    EXPECT_EQ(application.posted[0].KeyDown.KeyCode, tap);
  }
}

TEST_F(KeyboardHookTest, KeysStillReachTheBiosThroughTheChain) {
  RecordingApplication application;
  Type({0x38, 0x2D, 0xAD, 0xB8});  // Alt+X
  pc::Registers regs;
  regs.set_ah(0x10);  // enhanced read
  pc::Intr(0x16, regs);
  EXPECT_EQ(regs.ax, kbAltX);
}

TEST_F(KeyboardHookTest, IsInFrontOfTheFrameworkHandlerForTheApplicationsLife) {
  const pc::FarPointer bios_handler = KeyboardVector();
  {
    RecordingApplication application;
    EXPECT_TRUE(KeyboardHookInstalled);
    EXPECT_EQ(host_.machine().interrupts().HandlerName(KeyboardVector()), "keyboard tap hook");
    // The framework's system-error handler was installed first and is the next link.
    EXPECT_NE(OldKeyboardVector, bios_handler);
    EXPECT_FALSE(host_.machine().interrupts().HandlerName(OldKeyboardVector).empty());
  }
  EXPECT_FALSE(KeyboardHookInstalled);
  EXPECT_EQ(KeyboardVector(), bios_handler);
}

TEST_F(KeyboardHookTest, DropsTapsWhileThereIsNoApplication) {
  ASSERT_EQ(Application, nullptr);
  TProgram::Pending.What = evNothing;
  InstallKeyboardHook();
  Type({0x38, 0xB8});
  RemoveKeyboardHook();
  EXPECT_EQ(TProgram::Pending.What, evNothing);
}

TEST_F(KeyboardHookTest, LeavesTheInterruptedCodesRegistersAsTheyWere) {
  // A previous handler that uses the registers freely.
  auto& interrupts = host_.machine().interrupts();
  interrupts.SetVector(0x09, pc::RegisterInterruptHandler("clobbering handler", [](auto& regs) {
                         regs.ax = 0xDEAD;
                         regs.ds = 0xBEEF;
                       }));
  InstallKeyboardHook();
  pc::Registers regs;
  regs.ax = 0x1234;
  regs.ds = 0x5678;
  pc::CallInterruptHandler(KeyboardVector(), regs);
  RemoveKeyboardHook();
  EXPECT_EQ(regs.ax, 0x1234);
  EXPECT_EQ(regs.ds, 0x5678);
}

}  // namespace
