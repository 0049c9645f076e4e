/*
 * Feeds sequences of key events to a KeyTranslator and compares the bytes it returns with the scan
 * codes expected: a make code when a key goes down, and the same code with 0x80 added when it goes
 * up, as in 0x1E and 0x9E. Each row of the table gets a new translator, because the translator
 * remembers the keys held from one event to the next. The mode is set before the first event and
 * decides whether a press stands for a whole stroke or its break waits for a release event. What
 * is still held at the end is covered separately, through ReleaseAll.
 */
#include "host/terminal/key_translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::Key;
using host::KeyAction;
using host::KeyEvent;
namespace mod = host::modifier;
using Codes = std::vector<uint8_t>;

// Leaves the fifth member of KeyEvent at its default; the cases in which a key differs from the
// character it types spell the event out instead.
KeyEvent Char(char32_t c, uint8_t modifiers = 0, KeyAction action = KeyAction::kPress) {
  return {Key::kCharacter, c, modifiers, action};
}
// A key that types no character carries 0 in the character's place.
KeyEvent K(Key key, uint8_t modifiers = 0, KeyAction action = KeyAction::kPress) {
  return {key, 0, modifiers, action};
}
constexpr auto kRelease = KeyAction::kRelease;
constexpr auto kRepeat = KeyAction::kRepeat;

struct TranslationCase {
  const char* name;
  // When false, a single press event must bring both make and break; when true, the press brings
  // the make and the break comes with the release.
  bool releases_reported;
  std::vector<KeyEvent> events;
  // The bytes of all the events joined together, so a row does not tell which event sent which
  // byte. An empty list means that nothing may be sent.
  Codes codes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TranslationCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const TranslationCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyTranslation : public testing::TestWithParam<TranslationCase> {};

TEST_P(KeyTranslation, SendsTheScanCodesOfAPcKeyboard) {
  const TranslationCase& c = GetParam();
  host::KeyTranslator translator;
  translator.SetReleasesReported(c.releases_reported);
  Codes codes;
  for (const KeyEvent& event : c.events) {
    // One translator takes the whole sequence, so that a release can be matched with its press:
    // '!' goes down as 0x02 under Shift, and the later release of '1' gives 0x82 although the
    // character has changed.
    const Codes more = translator.Translate(event);
    codes.insert(codes.end(), more.begin(), more.end());
  }
  EXPECT_EQ(codes, c.codes);
}

// Modifiers nest around the key, the last one made being the first broken: Ctrl, Alt and 'd' give
// 1D 38 20, then A0 B8 9D. A key with the E0 prefix repeats it before its break code. With
// releases reported, a held Shift that the character must not have is lifted just for the make: 36
// goes down, then B6 35 36 types '/' and presses Shift again.
INSTANTIATE_TEST_SUITE_P(
    Strokes, KeyTranslation,
    testing::Values(
        // Terminals that report presses only: each key is a whole stroke.
        TranslationCase{"Letter", false, {Char('a')}, {0x1E, 0x9E}},
        TranslationCase{"Capital", false, {Char('A')}, {0x2A, 0x1E, 0x9E, 0xAA}},
        TranslationCase{"ShiftedDigit", false, {Char('!')}, {0x2A, 0x02, 0x82, 0xAA}},
        TranslationCase{"Space", false, {Char(' ')}, {0x39, 0xB9}},
        TranslationCase{"CtrlLetter", false, {Char('l', mod::kCtrl)}, {0x1D, 0x26, 0xA6, 0x9D}},
        TranslationCase{"AltLetter", false, {Char('x', mod::kAlt)}, {0x38, 0x2D, 0xAD, 0xB8}},
        TranslationCase{"CtrlAltInOrder",
                        false,
                        {Char('d', mod::kCtrl | mod::kAlt)},
                        {0x1D, 0x38, 0x20, 0xA0, 0xB8, 0x9D}},
        TranslationCase{"Enter", false, {K(Key::kEnter)}, {0x1C, 0x9C}},
        TranslationCase{"Escape", false, {K(Key::kEscape)}, {0x01, 0x81}},
        TranslationCase{"GreyUp", false, {K(Key::kUp)}, {0xE0, 0x48, 0xE0, 0xC8}},
        TranslationCase{"CtrlGreyRight",
                        false,
                        {K(Key::kRight, mod::kCtrl)},
                        {0x1D, 0xE0, 0x4D, 0xE0, 0xCD, 0x9D}},
        TranslationCase{"ShiftDelete",
                        false,
                        {K(Key::kDelete, mod::kShift)},
                        {0x2A, 0xE0, 0x53, 0xE0, 0xD3, 0xAA}},
        TranslationCase{"ShiftTab", false, {K(Key::kTab, mod::kShift)}, {0x2A, 0x0F, 0x8F, 0xAA}},
        TranslationCase{"F11", false, {K(Key::kF11)}, {0x57, 0xD7}},
        TranslationCase{"AltF3", false, {K(Key::kF3, mod::kAlt)}, {0x38, 0x3D, 0xBD, 0xB8}},
        TranslationCase{
            "KeypadEnterIsGrey", false, {K(Key::kKeypadEnter)}, {0xE0, 0x1C, 0xE0, 0x9C}},
        TranslationCase{"KeypadDigitIsNot", false, {K(Key::kKeypad7)}, {0x47, 0xC7}},
        // No lone modifier can be seen: F10 is typed as the lone tap of Alt; with a modifier it
        // is F10.
        TranslationCase{"F10IsTheAltTap", false, {K(Key::kF10)}, {0x38, 0xB8}},
        TranslationCase{"AltF10", false, {K(Key::kF10, mod::kAlt)}, {0x38, 0x44, 0xC4, 0xB8}},
        TranslationCase{"ShiftF10", false, {K(Key::kF10, mod::kShift)}, {0x2A, 0x44, 0xC4, 0xAA}},
        // Code page 437 characters off the US layout: Alt and the code on the keypad (130).
        TranslationCase{"EAcuteOnKeypad",
                        false,
                        {Char(U'é')},
                        {0x38, 0x4F, 0xCF, 0x51, 0xD1, 0x52, 0xD2, 0xB8}},
        TranslationCase{"NotInCodePage", false, {Char(U'€')}, {}},
        // The kitty protocol: presses, repeats and releases in the order they happen.
        TranslationCase{"LoneAltTap",
                        true,
                        {K(Key::kLeftAlt, mod::kAlt), K(Key::kLeftAlt, 0, kRelease)},
                        {0x38, 0xB8}},
        TranslationCase{"RightCtrlTap",
                        true,
                        {K(Key::kRightCtrl, mod::kCtrl), K(Key::kRightCtrl, 0, kRelease)},
                        {0xE0, 0x1D, 0xE0, 0x9D}},
        TranslationCase{"F11HeldAndRepeated",
                        true,
                        {K(Key::kF11), K(Key::kF11, 0, kRepeat), K(Key::kF11, 0, kRelease)},
                        {0x57, 0x57, 0xD7}},
        TranslationCase{"ShiftHeldOverALetter",
                        true,
                        {K(Key::kLeftShift, mod::kShift), Char('a', mod::kShift),
                         Char('a', mod::kShift, kRelease), K(Key::kLeftShift, 0, kRelease)},
                        {0x2A, 0x1E, 0x9E, 0xAA}},
        TranslationCase{"AltHeldOverX",
                        true,
                        {K(Key::kLeftAlt, mod::kAlt), Char('x', mod::kAlt),
                         Char('x', mod::kAlt, kRelease), K(Key::kLeftAlt, 0, kRelease)},
                        {0x38, 0x2D, 0xAD, 0xB8}},
        TranslationCase{"ReleaseOfTheShiftedCharacterBreaksTheSameKey",
                        true,
                        {K(Key::kLeftShift, mod::kShift), Char('!', mod::kShift),
                         K(Key::kLeftShift, 0, kRelease), Char('1', 0, kRelease)},
                        {0x2A, 0x02, 0xAA, 0x82}},
        // A layout where Shift types a character that is unshifted on the US layout.
        TranslationCase{"HeldShiftBrokenAroundAnUnshiftedCharacter",
                        true,
                        {K(Key::kRightShift, mod::kShift), Char('/', mod::kShift)},
                        {0x36, 0xB6, 0x35, 0x36}},
        // AltGr+Q types '@' on a German layout: Shift+2 on the US one, broken when Q is let go.
        TranslationCase{"ReleaseNamesTheKeyNotTheCharacter",
                        true,
                        {KeyEvent{Key::kCharacter, '@', 0, KeyAction::kPress, 'q'},
                         KeyEvent{Key::kCharacter, 'q', 0, kRelease, 'q'}},
                        {0x2A, 0x03, 0xAA, 0x83}},
        TranslationCase{"KeypadDigitTypedWithNumLockReleasedByItsKey",
                        true,
                        {KeyEvent{Key::kCharacter, '1', 0, KeyAction::kPress, 57400},
                         KeyEvent{Key::kKeypad1, 0, 0, kRelease, 57400}},
                        {0x02, 0x82}},
        TranslationCase{"F10WhereTheAltTapIsSeen",
                        true,
                        {K(Key::kF10), K(Key::kF10, 0, kRelease)},
                        {0x44, 0xC4}},
        TranslationCase{"ReleaseWithoutPressIgnored", true, {Char('q', 0, kRelease)}, {}},
        TranslationCase{"ModifierReportedButNotSeenIsMadeAround",
                        true,
                        {Char('c', mod::kCtrl)},
                        {0x1D, 0x2E, 0x9D}}),
    [](const testing::TestParamInfo<TranslationCase>& case_info) {
      // The name becomes part of the test's name, so it must be unique within the table and hold
      // only letters, digits and underscores.
      return std::string(case_info.param.name);
    });

TEST(KeyTranslator, ReleaseAllBreaksWhatIsStillMade) {
  host::KeyTranslator translator;
  translator.SetReleasesReported(true);
  translator.Translate(K(Key::kRightAlt, mod::kAlt));
  translator.Translate(Char('q', mod::kAlt));
  // The breaks come in the reverse order of the presses: 'q' was made last as 0x10 and gives 0x90
  // first, then right Alt gives E0 B8.
  EXPECT_EQ(translator.ReleaseAll(), (Codes{0xFF, 0x90, 0xE0, 0xB8})) << "after an overrun";
  // The first call leaves no key held, so a second one has nothing to send, not even the leading
  // 0xFF.
  EXPECT_EQ(translator.ReleaseAll(), Codes{});
}

}  // namespace
