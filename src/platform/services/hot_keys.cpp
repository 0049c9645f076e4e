/*
 * Translates between characters and BIOS key codes, which hold the scan code in the high byte and
 * the character in the low byte. The Alt lookups turn a position in a table into a scan code and
 * back, so the order and the gaps of the tables matter.
 */
#include "platform/services/hot_keys.h"

#include <array>

#include "platform/base/tevent.h"

namespace {

// The letters of the keys from scan code 10h on (0 where a scan code is no letter key).
using namespace std::string_view_literals;
// The sv suffix keeps the embedded zeros; a plain literal would end at the first one and lose the
// letters from A on.
constexpr std::string_view kAltChars = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM"sv;
constexpr uint8_t kFirstAltLetterScan = 0x10;
constexpr std::string_view kAltDigits = "1234567890-=";
constexpr uint8_t kFirstAltDigitScan = 0x78;

}  // namespace

char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char HotKey(std::string_view title) {
  std::size_t p = title.find('~');
  // A title ending in its first tilde, such as "Save~", has no character to return.
  if (p == std::string_view::npos || p + 1 >= title.size()) return 0;
  return UpCase(title[p + 1]);
}

uint16_t GetAltCode(char c) {
  // Zero would otherwise match the first filler in kAltChars and give 1A00h.
  if (c == 0) return 0;
  c = UpCase(c);
  for (std::size_t i = 0; i < kAltChars.size(); ++i) {
    // For 'a', upper-cased to 'A' at index 14, this gives 10h + 14 = 1Eh, so 1E00h.
    if (kAltChars[i] == c) return static_cast<uint16_t>((kFirstAltLetterScan + i) << 8);
  }
  for (std::size_t i = 0; i < kAltDigits.size(); ++i) {
    if (kAltDigits[i] == c) return static_cast<uint16_t>((kFirstAltDigitScan + i) << 8);
  }
  return 0;
}

char GetAltChar(uint16_t keyCode) {
  // Alt codes carry no character, so a nonzero low byte means an ordinary key.
  if ((keyCode & 0xFF) != 0) return 0;
  int scan = keyCode >> 8;
  if (scan >= kFirstAltLetterScan && scan < kFirstAltLetterScan + int(kAltChars.size())) {
    return kAltChars[scan - kFirstAltLetterScan];
  }
  if (scan >= kFirstAltDigitScan && scan < kFirstAltDigitScan + int(kAltDigits.size())) {
    return kAltDigits[scan - kFirstAltDigitScan];
  }
  return 0;
}

uint16_t CtrlToArrow(uint16_t keyCode) {
  struct Mapping {
    uint8_t ctrlChar;
    uint16_t key;
  };
  static constexpr std::array<Mapping, 11> kMap{{{0x13, kbLeft},
                                                 {0x04, kbRight},
                                                 {0x05, kbUp},
                                                 {0x18, kbDown},
                                                 {0x01, kbHome},
                                                 {0x06, kbEnd},
                                                 {0x07, kbDel},
                                                 {0x16, kbIns},
                                                 {0x12, kbPgUp},
                                                 {0x03, kbPgDn},
                                                 {0x08, kbBack}}};
  // The scan code is ignored here: 1F13h (Ctrl+S) is matched by its 13h alone.
  uint8_t ch = keyCode & 0xFF;
  // Backspace itself carries character 08h; it stays what it is.
  if (keyCode == kbBack) return keyCode;
  for (const Mapping& m : kMap) {
    if (m.ctrlChar == ch) return m.key;
  }
  return keyCode;
}
