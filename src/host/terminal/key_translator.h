#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/terminal/input_events.h"

namespace host {

// Turns the terminal's key events into the make and break codes a PC keyboard sends (scan code
// set 1, E0 before the grey keys), so that the machine's BIOS builds the key codes itself.
//
// A terminal that reports only presses gives whole strokes: the modifiers the key needs are
// made before it and broken after it. With the kitty protocol presses, repeats and releases
// arrive as they happen, modifier keys included, and are passed on in that order; a key is
// broken when its release arrives. Characters that a US keyboard cannot type but code page 437
// has are entered as a PC lets one enter any code: Alt held while the code is typed in decimal
// on the numeric keypad.
//
// Where no lone modifier can be seen (only presses are reported), F10 on its own is typed as a
// lone tap of Alt, Alt made and broken with nothing between, which opens a menu bar as F10
// does in other programs; F10 with a modifier is F10.
class KeyTranslator {
 public:
  // Whether the terminal reports releases (the kitty protocol is on): presses then make keys
  // that stay made until their release.
  void SetReleasesReported(bool reported) { releases_reported_ = reported; }

  // The scan codes of the event, valid until the next translation: their room is kept from one
  // key to the next.
  const std::vector<uint8_t>& Translate(const KeyEvent& event);

  // Breaks every key and modifier still made: the terminal will not report their releases
  // (it lost the focus, or is being given back).
  std::vector<uint8_t> ReleaseAll();

 private:
  struct ScanKey {
    uint8_t code = 0;
    bool grey = false;
    bool operator==(const ScanKey&) const = default;
  };
  enum ModifierIndex : uint8_t { kShiftIndex, kCtrlIndex, kAltIndex, kModifierCount };

  // Each appends the event's codes to `out`.
  void TranslateKey(const KeyEvent& event, std::vector<uint8_t>& out);
  void TranslateModifierKey(const KeyEvent& event, ScanKey key, int index,
                            std::vector<uint8_t>& out);
  void TranslateStroke(const KeyEvent& event, ScanKey key, bool needs_shift,
                       std::vector<uint8_t>& out);
  void TypeCodeOnKeypad(uint8_t code, std::vector<uint8_t>& out) const;
  static std::optional<ScanKey> ScanKeyFor(Key key);

  static void Make(ScanKey key, std::vector<uint8_t>& out);
  static void Break(ScanKey key, std::vector<uint8_t>& out);

  bool releases_reported_ = false;
  std::vector<ScanKey> held_[kModifierCount];  // modifier keys made, by kind
  // Other keys made and not yet broken, with the character key that made each (0 for the
  // others): a release names the key, not what it typed.
  struct Made {
    ScanKey scan;
    char32_t base = 0;
  };
  std::vector<Made> made_;
  std::vector<uint8_t> codes_;  // the last translation's
};

}  // namespace host
