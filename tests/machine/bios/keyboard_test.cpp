/*
 * Feeds raw scan codes to the BIOS keyboard and checks the key words, shift flags and side effects
 * that result. Translation types each sequence on two fresh machines, one read through the
 * enhanced service and one through the standard service. ShiftFlags types its sequence once and
 * compares the BIOS data area with the answers of services 02h and 12h. The remaining tests cover
 * what needs several keys in order, or extra state such as a handler for interrupt 1Bh. A key word
 * has the scan code in its high byte and the character in its low byte; a break code is the make
 * code with bit 7 set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "machine/keyboard_fixture.h"
#include "machine/pc.h"

namespace keyboard_test {
namespace {

// ---------------------------------------------------------------------------------------------
// Key translation: one machine per service, since the standard one may throw keys away.

struct TranslationCase {
  // Becomes the suffix of the test's name, so it must be unique in its table and hold just
  // letters, digits or underscores.
  const char* name;
  // Make and break codes in the order the keyboard sends them. A sequence may end with keys still
  // down, as CtrlZ does, because each run gets a machine of its own.
  Codes codes;
  // kNone, here or in the next field, means that the service finds no key. That differs from
  // K{0x0000}, the word that Ctrl+Break stores.
  std::optional<uint16_t> enhanced;  // what INT 16h 10h returns
  std::optional<uint16_t> standard;  // what INT 16h 00h returns
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TranslationCase; without it a failure would print the struct as raw bytes.
void PrintTo(const TranslationCase& c, std::ostream* os) {
  *os << c.name;
}

class Translation : public testing::TestWithParam<TranslationCase> {};

std::optional<uint16_t> TypeAndRead(const Codes& codes, bool enhanced) {
  Keyboard reader;
  reader.Type(codes);
  auto key = reader.ReadKey(enhanced);
  // The second read catches a sequence that stores an extra key, for instance on a break code. The
  // enhanced run is the one that also sees extra keys of the enhanced-only kind.
  EXPECT_FALSE(reader.ReadKey(enhanced).has_value()) << "more than one key stored";
  return key;
}

TEST_P(Translation, GivesTheBiosKeyCodeThroughEachService) {
  const TranslationCase& c = GetParam();
  EXPECT_EQ(TypeAndRead(c.codes, true), c.enhanced) << "enhanced service";
  EXPECT_EQ(TypeAndRead(c.codes, false), c.standard) << "standard service";
}

// The standard service clears an E0 character byte (48E0h to 4800h), gives grey Enter and slash
// their main-block scan codes (E00Dh to 1C0Dh) and drops enhanced-only words. A zero scan byte
// exempts a word from the clearing: AltKeypad224 stays 00E0h. Alt digits add up in decimal: 4Dh
// and 4Ch are 6 and 5, so 6 * 10 + 5 = 65 = 41h. The total keeps eight bits, so 256 becomes 0 and
// stores nothing. A repeated make code is another digit, which is how 50h, 50h, 4Bh enters 224.
INSTANTIATE_TEST_SUITE_P(
    Keys, Translation,
    testing::Values(
        // Letters in every shift state, and Caps Lock.
        TranslationCase{"A", {0x1E, 0x9E}, K{0x1E61}, K{0x1E61}},
        TranslationCase{"ShiftA", {kShift, 0x1E, 0x9E, kShiftUp}, K{0x1E41}, K{0x1E41}},
        TranslationCase{"CtrlA", {kCtrl, 0x1E, 0x9E, kCtrlUp}, K{0x1E01}, K{0x1E01}},
        TranslationCase{"CtrlZ", {kCtrl, 0x2C}, K{0x2C1A}, K{0x2C1A}},
        TranslationCase{"AltX", {kAlt, 0x2D, 0xAD, kAltUp}, K{0x2D00}, K{0x2D00}},
        TranslationCase{"CtrlAltX", {kCtrl, kAlt, 0x2D}, K{0x2D00}, K{0x2D00}},
        TranslationCase{"CapsA", {kCaps, kCapsUp, 0x1E}, K{0x1E41}, K{0x1E41}},
        TranslationCase{"CapsShiftA", {kCaps, kCapsUp, kShift, 0x1E}, K{0x1E61}, K{0x1E61}},
        TranslationCase{"CapsLeavesDigits", {kCaps, kCapsUp, 0x02}, K{0x0231}, K{0x0231}},
        TranslationCase{"RightCtrlA", {kGrey, kCtrl, 0x1E}, K{0x1E01}, K{0x1E01}},
        TranslationCase{"RightAltX", {kGrey, kAlt, 0x2D}, K{0x2D00}, K{0x2D00}},
        // Digits and punctuation.
        TranslationCase{"One", {0x02}, K{0x0231}, K{0x0231}},
        TranslationCase{"ShiftOne", {kShift, 0x02}, K{0x0221}, K{0x0221}},
        TranslationCase{"CtrlOneGivesNothing", {kCtrl, 0x02}, kNone, kNone},
        // A keyboard overrun (FFh) is no key and changes no shift state.
        TranslationCase{"OverrunIsIgnored", {kAlt, 0xFF, 0x2D}, K{0x2D00}, K{0x2D00}},
        TranslationCase{"CtrlTwo", {kCtrl, 0x03}, K{0x0300}, K{0x0300}},
        TranslationCase{"CtrlSix", {kCtrl, 0x07}, K{0x071E}, K{0x071E}},
        TranslationCase{"AltOne", {kAlt, 0x02}, K{0x7800}, K{0x7800}},
        TranslationCase{"AltZero", {kAlt, 0x0B}, K{0x8100}, K{0x8100}},
        TranslationCase{"AltEquals", {kAlt, 0x0D}, K{0x8300}, K{0x8300}},
        TranslationCase{"ShiftSlash", {kShift, 0x35}, K{0x353F}, K{0x353F}},
        TranslationCase{"CtrlBackslash", {kCtrl, 0x2B}, K{0x2B1C}, K{0x2B1C}},
        TranslationCase{"AltSemicolon", {kAlt, 0x27}, K{0x2700}, kNone},
        // Control keys.
        TranslationCase{"Esc", {0x01}, K{0x011B}, K{0x011B}},
        TranslationCase{"AltEsc", {kAlt, 0x01}, K{0x0100}, kNone},
        TranslationCase{"Backspace", {0x0E}, K{0x0E08}, K{0x0E08}},
        TranslationCase{"CtrlBackspace", {kCtrl, 0x0E}, K{0x0E7F}, K{0x0E7F}},
        TranslationCase{"AltBackspace", {kAlt, 0x0E}, K{0x0E00}, kNone},
        TranslationCase{"Tab", {0x0F}, K{0x0F09}, K{0x0F09}},
        TranslationCase{"ShiftTab", {kShift, 0x0F}, K{0x0F00}, K{0x0F00}},
        TranslationCase{"CtrlTab", {kCtrl, 0x0F}, K{0x9400}, kNone},
        TranslationCase{"AltTab", {kAlt, 0x0F}, K{0xA500}, kNone},
        TranslationCase{"Enter", {0x1C}, K{0x1C0D}, K{0x1C0D}},
        TranslationCase{"CtrlEnter", {kCtrl, 0x1C}, K{0x1C0A}, K{0x1C0A}},
        TranslationCase{"AltEnter", {kAlt, 0x1C}, K{0x1C00}, kNone},
        TranslationCase{"Space", {0x39}, K{0x3920}, K{0x3920}},
        TranslationCase{"AltSpace", {kAlt, 0x39}, K{0x3920}, K{0x3920}},
        // Function keys.
        TranslationCase{"F1", {0x3B}, K{0x3B00}, K{0x3B00}},
        TranslationCase{"F10", {0x44}, K{0x4400}, K{0x4400}},
        TranslationCase{"ShiftF1", {kShift, 0x3B}, K{0x5400}, K{0x5400}},
        TranslationCase{"ShiftF10", {kShift, 0x44}, K{0x5D00}, K{0x5D00}},
        TranslationCase{"CtrlF5", {kCtrl, 0x3F}, K{0x6200}, K{0x6200}},
        TranslationCase{"AltF3", {kAlt, 0x3D}, K{0x6A00}, K{0x6A00}},
        TranslationCase{"AltF10", {kAlt, 0x44}, K{0x7100}, K{0x7100}},
        TranslationCase{"F11", {0x57}, K{0x8500}, kNone},
        TranslationCase{"F12", {0x58}, K{0x8600}, kNone},
        TranslationCase{"ShiftF11", {kShift, 0x57}, K{0x8700}, kNone},
        TranslationCase{"CtrlF12", {kCtrl, 0x58}, K{0x8A00}, kNone},
        TranslationCase{"AltF12", {kAlt, 0x58}, K{0x8C00}, kNone},
        // The grey cursor block: E0 in the character byte, which the standard service clears.
        TranslationCase{"GreyUp", {kGrey, 0x48, kGrey, 0xC8}, K{0x48E0}, K{0x4800}},
        TranslationCase{"GreyHome", {kGrey, 0x47}, K{0x47E0}, K{0x4700}},
        TranslationCase{"GreyDel", {kGrey, 0x53}, K{0x53E0}, K{0x5300}},
        TranslationCase{"ShiftGreyEnd", {kShift, kGrey, 0x4F}, K{0x4FE0}, K{0x4F00}},
        TranslationCase{"GreyUpWrappedInFakeShift",
                        {kGrey, kShift, kGrey, 0x48, kGrey, 0xC8, kGrey, kShiftUp},
                        K{0x48E0},
                        K{0x4800}},
        TranslationCase{"CtrlGreyLeft", {kCtrl, kGrey, 0x4B}, K{0x73E0}, K{0x7300}},
        TranslationCase{"CtrlGreyRight", {kCtrl, kGrey, 0x4D}, K{0x74E0}, K{0x7400}},
        TranslationCase{"CtrlGreyPgUp", {kCtrl, kGrey, 0x49}, K{0x84E0}, K{0x8400}},
        TranslationCase{"CtrlGreyPgDn", {kCtrl, kGrey, 0x51}, K{0x76E0}, K{0x7600}},
        TranslationCase{"CtrlGreyHome", {kCtrl, kGrey, 0x47}, K{0x77E0}, K{0x7700}},
        TranslationCase{"CtrlGreyEnd", {kCtrl, kGrey, 0x4F}, K{0x75E0}, K{0x7500}},
        TranslationCase{"CtrlGreyUp", {kCtrl, kGrey, 0x48}, K{0x8DE0}, kNone},
        TranslationCase{"CtrlGreyIns", {kCtrl, kGrey, 0x52}, K{0x92E0}, kNone},
        TranslationCase{"AltGreyHome", {kAlt, kGrey, 0x47}, K{0x9700}, kNone},
        TranslationCase{"AltGreyDel", {kAlt, kGrey, 0x53}, K{0xA300}, kNone},
        TranslationCase{"GreyEnter", {kGrey, 0x1C}, K{0xE00D}, K{0x1C0D}},
        TranslationCase{"CtrlGreyEnter", {kCtrl, kGrey, 0x1C}, K{0xE00A}, K{0x1C0A}},
        TranslationCase{"GreySlash", {kGrey, 0x35}, K{0xE02F}, K{0x352F}},
        TranslationCase{"AltGreySlash", {kAlt, kGrey, 0x35}, K{0xA400}, kNone},
        // The numeric keypad: cursor keys, or digits under Num Lock xor Shift.
        TranslationCase{"KeypadHome", {0x47}, K{0x4700}, K{0x4700}},
        TranslationCase{"KeypadHomeShifted", {kShift, 0x47}, K{0x4737}, K{0x4737}},
        TranslationCase{"KeypadHomeNumLock", {kNum, kNumUp, 0x47}, K{0x4737}, K{0x4737}},
        TranslationCase{
            "KeypadHomeNumLockShifted", {kNum, kNumUp, kShift, 0x47}, K{0x4700}, K{0x4700}},
        TranslationCase{"KeypadDelNumLock", {kNum, kNumUp, 0x53}, K{0x532E}, K{0x532E}},
        TranslationCase{"CtrlKeypadEnd", {kCtrl, 0x4F}, K{0x7500}, K{0x7500}},
        TranslationCase{"CtrlKeypadEndNumLock", {kNum, kNumUp, kCtrl, 0x4F}, K{0x7500}, K{0x7500}},
        TranslationCase{"KeypadCentre", {0x4C}, K{0x4C00}, kNone},
        TranslationCase{"KeypadMinus", {0x4A}, K{0x4A2D}, K{0x4A2D}},
        TranslationCase{"CtrlKeypadPlus", {kCtrl, 0x4E}, K{0x9000}, kNone},
        TranslationCase{"KeypadStar", {0x37}, K{0x372A}, K{0x372A}},
        // Alt and keypad digits enter a character code, given when Alt is released.
        TranslationCase{
            "AltKeypad65", {kAlt, 0x4D, 0xCD, 0x4C, 0xCC, kAltUp}, K{0x0041}, K{0x0041}},
        TranslationCase{"AltKeypad224", {kAlt, 0x50, 0x50, 0x4B, kAltUp}, K{0x00E0}, K{0x00E0}},
        TranslationCase{
            "AltKeypad256WrapsToNothing", {kAlt, 0x50, 0x4C, 0x4D, kAltUp}, kNone, kNone},
        TranslationCase{
            "AltKeypadEntryEndedByAnotherKey", {kAlt, 0x4D, 0x2D, kAltUp}, K{0x2D00}, K{0x2D00}},
        // Keys that give nothing.
        TranslationCase{"ShiftAlone", {kShift, kShiftUp}, kNone, kNone},
        TranslationCase{"CtrlAltDel", {kCtrl, kAlt, 0x53, 0xD3, kAltUp, kCtrlUp}, kNone, kNone},
        TranslationCase{"CtrlAltGreyDel", {kCtrl, kAlt, kGrey, 0x53}, kNone, kNone},
        TranslationCase{"Pause", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, kNone, kNone},
        TranslationCase{"PrintScreen", {kGrey, kShift, kGrey, 0x37}, kNone, kNone},
        TranslationCase{"BreakCodesAlone", {0x9E, 0xC8}, kNone, kNone},
        TranslationCase{"CtrlBreak", {kCtrl, 0x46, 0xC6}, K{0x0000}, K{0x0000}}),
    [](const testing::TestParamInfo<TranslationCase>& case_info) {
      return std::string(case_info.param.name);
    });

// ---------------------------------------------------------------------------------------------

TEST_F(BiosKeyboardTest, StandardServiceSkipsEnhancedOnlyKeysToTheNextKey) {
  // Ctrl goes up before the last key so that it reads as plain a, 1E61h, and not as Ctrl+A, 1E01h.
  // The first read takes 8500h and 8DE0h out of the buffer on its way, so the second finds it
  // empty.
  Type({0x57, 0xD7, kCtrl, kGrey, 0x48, kCtrlUp, 0x1E});  // F11, Ctrl+grey Up, a
  EXPECT_EQ(ReadKey(false), K{0x1E61});
  EXPECT_EQ(ReadKey(false), kNone);
}

TEST_F(BiosKeyboardTest, CtrlAltDelLeavesTheMachineWorking) {
  Type({kCtrl, kAlt, 0x53, 0xD3, kAltUp, kCtrlUp, 0x1E, 0x9E});
  EXPECT_EQ(ReadKey(true), K{0x1E61});
  // Both releases must have been handled: a Ctrl still set would leave 04h here, an Alt 08h.
  EXPECT_EQ(Bda(0x17), 0x00);
}

TEST_F(BiosKeyboardTest, CtrlBreakEmptiesTheBufferSetsTheBreakFlagAndCallsInt1B) {
  int breaks = 0;
  machine().interrupts().SetVector(
      0x1B, pc::RegisterInterruptHandler("test break", [&](pc::Registers&) { ++breaks; }));
  Type({0x1E, 0x30, kCtrl, 0x46});  // a, b, then Ctrl+Scroll Lock
  // The buffer is emptied before the zero word is stored, so a and b are gone and one entry
  // remains.
  EXPECT_EQ(ReadKey(true), K{0x0000});
  EXPECT_EQ(ReadKey(true), kNone);
  EXPECT_EQ(Bda(0x71) & 0x80, 0x80);
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(Bda(0x17) & 0x10, 0x00) << "Ctrl+Scroll Lock toggled Scroll Lock";
}

// ---------------------------------------------------------------------------------------------
// Shift flags: 0040:0017, 0040:0018, the enhanced flags at 0040:0096 and INT 16h 02h and 12h.

struct FlagsCase {
  const char* name;
  Codes codes;
  // Bits from 0 up: right Shift, left Shift, Ctrl, Alt, then the Scroll, Num, Caps and Insert
  // toggles. Either Ctrl key sets bit 2, which clears only when both are up.
  uint8_t flags;           // 0040:0017, and AL of 02h and 12h
  // Keys down at the moment: 01h left Ctrl, 02h left Alt, 04h SysReq, 10h Scroll Lock, 40h Caps
  // Lock, 80h Insert. Right Ctrl and right Alt do not show here.
  uint8_t held;            // 0040:0018
  // Tells left from right: 01h and 02h are the left Ctrl and Alt, 04h and 08h the right ones.
  // SysReq moves to 80h, so Alt with SysReq is 06h in held but 82h here. A held Insert does not
  // show.
  uint8_t extended_flags;  // AH of 12h
};

void PrintTo(const FlagsCase& c, std::ostream* os) {
  *os << c.name;
}

class ShiftFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(ShiftFlags, FollowMakeAndBreakCodes) {
  Keyboard m;
  const FlagsCase& c = GetParam();
  m.Type(c.codes);
  EXPECT_EQ(m.Bda(0x17), c.flags);
  EXPECT_EQ(m.Bda(0x18), c.held);
  EXPECT_EQ(m.Service(0x02).al(), c.flags);
  const pc::Registers extended = m.Service(0x12);
  EXPECT_EQ(extended.al(), c.flags);
  EXPECT_EQ(extended.ah(), c.extended_flags);
}

// A toggle flips on the first make code and ignores repeats until the break, so three Caps codes
// and a release leave 40h. Keypad and grey Insert share one toggle: a tap of each returns it to
// 00h. Under Num Lock 52h is the digit 0, which leaves Insert alone and the flags at 20h. A Shift
// code after E0 belongs to a grey key and must set no Shift flag, and the 1Dh and 45h inside the
// Pause sequence must not count as Ctrl and Num Lock.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShiftFlags,
    testing::Values(
        FlagsCase{"Nothing", {}, 0x00, 0x00, 0x00},
        FlagsCase{"LeftShift", {kShift}, 0x02, 0x00, 0x00},
        FlagsCase{"RightShift", {0x36}, 0x01, 0x00, 0x00},
        FlagsCase{"BothShiftsThenLeftUp", {kShift, 0x36, kShiftUp}, 0x01, 0x00, 0x00},
        FlagsCase{"LeftCtrl", {kCtrl}, 0x04, 0x01, 0x01},
        FlagsCase{"RightCtrl", {kGrey, kCtrl}, 0x04, 0x00, 0x04},
        FlagsCase{"BothCtrlsThenLeftUp", {kCtrl, kGrey, kCtrl, kCtrlUp}, 0x04, 0x00, 0x04},
        FlagsCase{"BothCtrlsThenBothUp",
                  {kCtrl, kGrey, kCtrl, kCtrlUp, kGrey, kCtrlUp},
                  0x00,
                  0x00,
                  0x00},
        FlagsCase{"LeftAlt", {kAlt}, 0x08, 0x02, 0x02},
        FlagsCase{"RightAlt", {kGrey, kAlt}, 0x08, 0x00, 0x08},
        FlagsCase{"CapsHeld", {kCaps}, 0x40, 0x40, 0x40},
        FlagsCase{"CapsTapped", {kCaps, kCapsUp}, 0x40, 0x00, 0x00},
        FlagsCase{"CapsRepeatingTogglesOnce", {kCaps, kCaps, kCaps, kCapsUp}, 0x40, 0x00, 0x00},
        FlagsCase{"CapsTappedTwice", {kCaps, kCapsUp, kCaps, kCapsUp}, 0x00, 0x00, 0x00},
        FlagsCase{"NumTapped", {kNum, kNumUp}, 0x20, 0x00, 0x00},
        FlagsCase{"ScrollHeld", {0x46}, 0x10, 0x10, 0x10},
        FlagsCase{"InsertTapped", {0x52, 0xD2}, 0x80, 0x00, 0x00},
        FlagsCase{"GreyInsertHeld", {kGrey, 0x52, kGrey, 0x52}, 0x80, 0x80, 0x00},
        FlagsCase{"InsertTappedTwice", {0x52, 0xD2, kGrey, 0x52, kGrey, 0xD2}, 0x00, 0x00, 0x00},
        FlagsCase{"KeypadZeroDoesNotToggleInsert", {kNum, kNumUp, 0x52, 0xD2}, 0x20, 0x00, 0x00},
        FlagsCase{"SysReqHeld", {kAlt, 0x54}, 0x08, 0x06, 0x82},
        FlagsCase{"FakeShiftOfAGreyKey", {kGrey, kShift}, 0x00, 0x00, 0x00},
        FlagsCase{"PauseLeavesNumLock", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, 0x00, 0x00, 0x00}),
    [](const testing::TestParamInfo<FlagsCase>& case_info) {
      return std::string(case_info.param.name);
    });

TEST_F(BiosKeyboardTest, InsertGivesItsKeyOnceWhileHeld) {
  // Three make codes with no break between them are a held key repeating; the later two must store
  // nothing.
  Type({0x52, 0x52, 0x52, 0xD2});
  EXPECT_EQ(ReadKey(true), K{0x5200});
  EXPECT_EQ(ReadKey(true), kNone);
}

TEST_F(BiosKeyboardTest, EnhancedFlagsRecordAPendingE0Prefix) {
  EXPECT_EQ(Bda(0x96), 0x10);  // an enhanced keyboard
  Type({kGrey});
  // 02h joins the 10h while the code after E0 is awaited; the next code, 48h here, uses up the
  // prefix and clears it.
  EXPECT_EQ(Bda(0x96), 0x12);
  Type({0x48});
  EXPECT_EQ(Bda(0x96), 0x10);
}

}  // namespace
}  // namespace keyboard_test
