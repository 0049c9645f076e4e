#include "screen/screen_background.h"

#include <algorithm>
#include <array>

#include "screen/glyphs_loaded.h"
#include "screen/saved_screen.h"

namespace {

// What a character of the saved screen is drawn as while the redefined set is loaded: every
// code the loader may rewrite (control codes, B4h-D7h) becomes one whose shape it keeps. Double
// and single straight lines become single lines; corners, tees and control codes a small dot.
constexpr uint8_t NeutralCharacter(uint8_t code) {
  constexpr uint8_t kDot = 0x07;
  if (code < 0x20) return kDot;
  if (code == 0xBA) return 0xB3;
  if (code == 0xC4 || code == 0xCD) return 0xC4;
  if (code >= 0xB4 && code <= 0xD7) return kDot;
  return code;
}

// What each code is drawn as, looked up once a cell: itself, or NeutralCharacter of it.
template <uint8_t (*Shown)(uint8_t)>
constexpr std::array<uint8_t, 256> ShownCharacters() {
  std::array<uint8_t, 256> table{};
  for (size_t code = 0; code < table.size(); ++code)
    table[code] = Shown(static_cast<uint8_t>(code));
  return table;
}
constexpr uint8_t SameCharacter(uint8_t code) {
  return code;
}
constexpr auto kSameCharacters = ShownCharacters<SameCharacter>();
constexpr auto kNeutralCharacters = ShownCharacters<NeutralCharacter>();

bool HasSavedScreen() {
  return SavedScreen != nullptr && SavedScreenSize != 0;
}

}  // namespace

TScreenBackground::TScreenBackground(const TRect& bounds) : TBackground(bounds, ' ') {}

void TScreenBackground::Draw() {
  TDrawBuffer buffer;
  const int width = std::min(Size.x, TDrawBuffer::kCells);
  if (!HasSavedScreen()) {
    buffer.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), width);
    WriteLine(0, 0, width, Size.y, buffer);
    return;
  }
  for (int y = 0; y < Size.y; ++y) {
    DrawSavedRow(y, buffer);
    WriteLine(0, y, width, 1, buffer);
  }
}

// A cell outside the saved rectangle (the screen has grown since start-up) is drawn as the blank
// a cleared screen holds, light grey on black, so that a larger screen looks like a larger
// version of the user's screen and nothing outside the copy is read.
void TScreenBackground::DrawSavedRow(int y, TDrawBuffer& buffer) const {
  constexpr uint16_t kBlank = 0x0720;
  const int width = std::min(Size.x, TDrawBuffer::kCells);
  const long row_start = static_cast<long>(SavedColumns) * y * 2;
  const long whole_cells = std::max(0L, (SavedScreenSize - row_start) / 2);
  const int copied = static_cast<int>(std::min<long>({width, SavedColumns, whole_cells}));
  const uint8_t* cells = SavedScreen + (copied > 0 ? row_start : 0);
  const std::array<uint8_t, 256>& shown = GlyphsLoaded ? kNeutralCharacters : kSameCharacters;
  for (int x = 0; x < copied; ++x) {
    buffer[x] = static_cast<uint16_t>(shown[cells[2 * x]] | (cells[2 * x + 1] << 8));
  }
  for (int x = copied; x < width; ++x) buffer[x] = kBlank;
}
