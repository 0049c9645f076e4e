/*
 * Translates between characters and code page 437 codes through two constant tables in which a
 * code follows from its position. Going from code to character is a direct index; going back is a
 * binary search in a sorted copy of the upper half, or a linear one through the short list of
 * control pictures. The two lookups by character cover separate code ranges.
 */
#include "machine/dos/code_page_437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pc {

namespace {

constexpr uint8_t kFirstUpper = 0x80;

// Codes 80h to FFh, as IBM's code page 437 gives them.
constexpr std::array<char32_t, 128> kUpperHalf{
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Codes 01h to 1Fh as the PC's character generator draws them; 7Fh is kDelete's.
constexpr std::array<char32_t, 31> kControlPictures{
    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼', U'►',
    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};
constexpr uint8_t kDelete = 0x7F;
constexpr char32_t kDeletePicture = U'⌂';

using Reverse = std::array<std::pair<char32_t, uint8_t>, 128>;

// Built on the first call and constant afterwards. Pairs sort by character first, and no character
// occurs twice in the upper half, so the code never decides the order.
const Reverse& ReverseTable() {
  static const Reverse table = [] {
    Reverse built{};
    for (size_t i = 0; i < kUpperHalf.size(); ++i) {
      built[i] = {kUpperHalf[i], static_cast<uint8_t>(kFirstUpper + i)};
    }
    std::sort(built.begin(), built.end());
    return built;
  }();
  return table;
}

}  // namespace

char32_t Cp437UpperCharacter(uint8_t code) {
  // The index is the distance from 80h, so 82h reads entry 2, U'é'.
  return kUpperHalf[static_cast<size_t>(code - kFirstUpper)];
}

std::optional<uint8_t> Cp437UpperCode(char32_t character) {
  const Reverse& table = ReverseTable();
  // Every code in the table is at least 80h, so a pair with code 0 sorts just before its
  // character's entry: U'é' lands on {U'é', 82h}.
  const auto it = std::lower_bound(table.begin(), table.end(), std::pair{character, uint8_t{0}});
  if (it == table.end() || it->first != character) return std::nullopt;
  return it->second;
}

std::optional<uint8_t> Cp437ControlPictureCode(char32_t character) {
  if (character == kDeletePicture) return kDelete;
  const auto* it = std::find(kControlPictures.begin(), kControlPictures.end(), character);
  if (it == kControlPictures.end()) return std::nullopt;
  // The list starts at code 01h, not 00h: U'♥' at index 2 gives 03h.
  return static_cast<uint8_t>(1 + (it - kControlPictures.begin()));
}

}  // namespace pc
