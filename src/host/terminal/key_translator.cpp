#include "host/terminal/key_translator.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "host/terminal/cp437.h"
#include "host/us_keyboard/key_strokes.h"

namespace host {

namespace {

constexpr uint8_t kGreyPrefix = 0xE0;
constexpr uint8_t kBreakBit = 0x80;
constexpr uint8_t kOverrun = 0xFF;
constexpr uint8_t kLeftShiftCode = 0x2A;
constexpr uint8_t kLeftAltCode = 0x38;

// One code can belong to two keys that only the prefix tells apart: 0x1C is Enter, and 0xE0 0x1C
// is Enter on the keypad.
struct KeyScan {
  Key key;
  uint8_t code;
  bool grey;
};
// Translate and TranslateStroke dereference the lookup of Shift, Ctrl and Alt keys without a
// check, so those entries must stay in the table.
constexpr std::array<KeyScan, 52> kKeyScans{{
    {Key::kEscape, 0x01, false},
    {Key::kEnter, 0x1C, false},
    {Key::kTab, 0x0F, false},
    {Key::kBackspace, 0x0E, false},
    {Key::kInsert, 0x52, true},
    {Key::kDelete, 0x53, true},
    {Key::kHome, 0x47, true},
    {Key::kEnd, 0x4F, true},
    {Key::kPageUp, 0x49, true},
    {Key::kPageDown, 0x51, true},
    {Key::kUp, 0x48, true},
    {Key::kDown, 0x50, true},
    {Key::kLeft, 0x4B, true},
    {Key::kRight, 0x4D, true},
    {Key::kF1, 0x3B, false},
    {Key::kF2, 0x3C, false},
    {Key::kF3, 0x3D, false},
    {Key::kF4, 0x3E, false},
    {Key::kF5, 0x3F, false},
    {Key::kF6, 0x40, false},
    {Key::kF7, 0x41, false},
    {Key::kF8, 0x42, false},
    {Key::kF9, 0x43, false},
    {Key::kF10, 0x44, false},
    {Key::kF11, 0x57, false},
    {Key::kF12, 0x58, false},
    {Key::kKeypad0, 0x52, false},
    {Key::kKeypad1, 0x4F, false},
    {Key::kKeypad2, 0x50, false},
    {Key::kKeypad3, 0x51, false},
    {Key::kKeypad4, 0x4B, false},
    {Key::kKeypad5, 0x4C, false},
    {Key::kKeypad6, 0x4D, false},
    {Key::kKeypad7, 0x47, false},
    {Key::kKeypad8, 0x48, false},
    {Key::kKeypad9, 0x49, false},
    {Key::kKeypadDecimal, 0x53, false},
    {Key::kKeypadDivide, 0x35, true},
    {Key::kKeypadMultiply, 0x37, false},
    {Key::kKeypadMinus, 0x4A, false},
    {Key::kKeypadPlus, 0x4E, false},
    {Key::kKeypadEnter, 0x1C, true},
    {Key::kLeftShift, 0x2A, false},
    {Key::kRightShift, 0x36, false},
    {Key::kLeftCtrl, 0x1D, false},
    {Key::kRightCtrl, 0x1D, true},
    {Key::kLeftAlt, 0x38, false},
    {Key::kRightAlt, 0x38, true},
    {Key::kCapsLock, 0x3A, false},
    {Key::kNumLock, 0x45, false},
    {Key::kScrollLock, 0x46, false},
    {Key::kPrintScreen, 0x37, true},
}};

// The keypad's digit keys, 0 to 9, for typing a code with Alt held.
constexpr std::array<uint8_t, 10> kKeypadDigits{0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                0x4C, 0x4D, 0x47, 0x48, 0x49};

// Where a character is on a US keyboard: its key, and whether Shift types it.
struct UsKey {
  uint8_t code = 0;
  bool shifted = false;
};

// The table is built once, on the first call. Control characters, DEL and characters the layout
// lacks stay empty in it.
std::optional<UsKey> UsKeyFor(char32_t character) {
  static const std::array<std::optional<UsKey>, 128> kTable = [] {
    std::array<std::optional<UsKey>, 128> table;
    for (char c = 0x20; c < 0x7F; ++c) {
      const auto key_code = KeyCodeForCharacter(c);
      if (!key_code) continue;  // not on the US layout
      const auto strokes = KeyStrokesFor(*key_code);
      // The key code's high byte is the scan code, so 0x1E41 gives 0x1E. Shift is needed when the
      // first stroke for that key code is the left Shift key.
      table[static_cast<unsigned char>(c)] =
          UsKey{static_cast<uint8_t>(*key_code >> 8), strokes->front() == kLeftShiftCode};
    }
    return table;
  }();
  // char32_t is unsigned, so this one comparison keeps the index within the table.
  if (character >= kTable.size()) return std::nullopt;
  return kTable[character];
}

// A letter reported with Shift (the kitty protocol reports the unshifted key) is the capital.
char32_t CharacterTyped(const KeyEvent& event) {
  const char32_t c = event.character;
  // Only a to z change, so 0x61 becomes 0x41. Digits and punctuation are taken as reported.
  if ((event.modifiers & modifier::kShift) && c >= U'a' && c <= U'z') return c - U'a' + U'A';
  return c;
}

// By KeyTranslator's modifier index: the bit in KeyEvent::modifiers, and the key made for it.
constexpr std::array<uint8_t, 3> kModifierBits{modifier::kShift, modifier::kCtrl, modifier::kAlt};
// The order must match ModifierIndex. A stroke that needs a modifier nobody holds borrows the left
// key of the pair.
constexpr std::array<Key, 3> kModifierKeys{Key::kLeftShift, Key::kLeftCtrl, Key::kLeftAlt};

}  // namespace

void KeyTranslator::Make(ScanKey key, std::vector<uint8_t>& out) {
  if (key.grey) out.push_back(kGreyPrefix);
  out.push_back(key.code);
}

// The prefix is sent again with the break: keypad Enter is made as E0 1C and broken as E0 9C.
void KeyTranslator::Break(ScanKey key, std::vector<uint8_t>& out) {
  if (key.grey) out.push_back(kGreyPrefix);
  out.push_back(static_cast<uint8_t>(key.code | kBreakBit));
}

std::optional<KeyTranslator::ScanKey> KeyTranslator::ScanKeyFor(Key key) {
  for (const KeyScan& entry : kKeyScans) {
    if (entry.key == key) return ScanKey{entry.code, entry.grey};
  }
  return std::nullopt;
}

const std::vector<uint8_t>& KeyTranslator::Translate(const KeyEvent& event) {
  codes_.clear();
  TranslateKey(event, codes_);
  return codes_;
}

void KeyTranslator::TranslateKey(const KeyEvent& event, std::vector<uint8_t>& out) {
  switch (event.key) {
    case Key::kLeftShift:
    case Key::kRightShift:
      return TranslateModifierKey(event, *ScanKeyFor(event.key), kShiftIndex, out);
    case Key::kLeftCtrl:
    case Key::kRightCtrl:
      return TranslateModifierKey(event, *ScanKeyFor(event.key), kCtrlIndex, out);
    case Key::kLeftAlt:
    case Key::kRightAlt:
      return TranslateModifierKey(event, *ScanKeyFor(event.key), kAltIndex, out);
    case Key::kCharacter:
      break;
    case Key::kF10:
      if (!releases_reported_ && event.modifiers == 0) {
        out.insert(out.end(), {kLeftAltCode, static_cast<uint8_t>(kLeftAltCode | kBreakBit)});
        return;
      }
      [[fallthrough]];
    default: {
      // Pause sends no break code and nothing the program reads; it is not passed on.
      const auto key = ScanKeyFor(event.key);
      if (!key) return;
      return TranslateStroke(event, *key, (event.modifiers & modifier::kShift) != 0, out);
    }
  }
  const char32_t character = CharacterTyped(event);
  if (const auto us_key = UsKeyFor(character)) {
    return TranslateStroke(event, ScanKey{us_key->code, false}, us_key->shifted, out);
  }
  const auto code = Cp437FromCodePoint(character);
  if (code && event.action != KeyAction::kRelease) TypeCodeOnKeypad(*code, out);
}

void KeyTranslator::TranslateModifierKey(const KeyEvent& event, ScanKey key, int index,
                                         std::vector<uint8_t>& out) {
  auto& held = held_[index];
  const auto it = std::find(held.begin(), held.end(), key);
  if (event.action == KeyAction::kRelease) {
    if (it == held.end()) return;
    held.erase(it);
    Break(key, out);
    return;
  }
  if (it == held.end()) held.push_back(key);
  Make(key, out);
}

// Makes the key with the modifiers the event asks for: those not held are made around it, and
// those held but not wanted are broken around it.
void KeyTranslator::TranslateStroke(const KeyEvent& event, ScanKey key, bool needs_shift,
                                    std::vector<uint8_t>& out) {
  const auto same_key = [&](const Made& made) {
    return event.base != 0 ? made.base == event.base : made.scan == key;
  };
  const auto it = std::find_if(made_.begin(), made_.end(), same_key);
  if (event.action == KeyAction::kRelease) {
    if (it != made_.end()) {
      Break(it->scan, out);
      made_.erase(it);
    }
    return;
  }
  std::vector<ScanKey> added, removed;
  for (int index = 0; index < kModifierCount; ++index) {
    const bool wanted = index == kShiftIndex
                            ? needs_shift
                            : (event.modifiers & kModifierBits[static_cast<size_t>(index)]) != 0;
    const auto& held = held_[index];
    if (wanted && held.empty())
      added.push_back(*ScanKeyFor(kModifierKeys[static_cast<size_t>(index)]));
    if (!wanted) removed.insert(removed.end(), held.begin(), held.end());
  }
  for (ScanKey modifier : added) Make(modifier, out);
  for (ScanKey modifier : removed) Break(modifier, out);
  Make(key, out);
  if (releases_reported_) {
    if (it == made_.end()) made_.push_back({key, event.base});
  } else {
    Break(key, out);
  }
  for (ScanKey modifier : removed) Make(modifier, out);
  for (auto back = added.rbegin(); back != added.rend(); ++back) Break(*back, out);
}

void KeyTranslator::TypeCodeOnKeypad(uint8_t code, std::vector<uint8_t>& out) const {
  const ScanKey alt{kLeftAltCode, false};
  const bool alt_held = !held_[kAltIndex].empty();
  if (!alt_held) Make(alt, out);
  const std::array<int, 3> digits{code / 100, code / 10 % 10, code % 10};
  for (int digit : digits) {
    const ScanKey key{kKeypadDigits[static_cast<size_t>(digit)], false};
    Make(key, out);
    Break(key, out);
  }
  if (!alt_held) Break(alt, out);
}

std::vector<uint8_t> KeyTranslator::ReleaseAll() {
  std::vector<uint8_t> out;
  if (made_.empty() && std::all_of(std::begin(held_), std::end(held_),
                                   [](const auto& held) { return held.empty(); })) {
    return out;
  }
  // Keys let go of this way were not seen going up, and others may have gone down meanwhile (the
  // Tab of an Alt+Tab to another window). The breaks follow a keyboard overrun, FFh in scan code
  // set 1, which a PC keyboard sends when it lost track of keys and the BIOS ignores: no break
  // then directly follows its own key's make, which a keyboard hook would take for a lone tap.
  out.push_back(kOverrun);
  for (const Made& made : made_) Break(made.scan, out);
  made_.clear();
  for (auto& held : held_) {
    for (ScanKey key : held) Break(key, out);
    held.clear();
  }
  return out;
}

}  // namespace host
