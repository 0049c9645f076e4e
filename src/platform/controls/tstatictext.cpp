#include "platform/controls/tstatictext.h"

#include "platform/base/strings.h"

const uint8_t CStaticText[] = {1, 6};

namespace {

constexpr char kCentre = 3;
constexpr char kCR = 13;
constexpr char kLF = 10;

// One row of a paragraph: the characters from `p` on that fit in `width` without breaking a
// word (a word longer than the row is cut); `p` moves past them and the blanks after them.
std::string_view NextRow(std::string_view s, std::size_t& p, int width) {
  std::size_t start = p;
  std::size_t end = p;
  std::size_t limit = start + static_cast<std::size_t>(width);
  std::size_t q = p;
  while (q < s.size() && s[q] != kCR) {
    std::size_t wordStart = q;
    while (q < s.size() && s[q] == ' ') ++q;
    while (q < s.size() && s[q] != ' ' && s[q] != kCR) ++q;
    if (q > limit) {
      end = wordStart > start ? wordStart : limit;
      break;
    }
    end = q;
  }
  p = end;
  while (p < s.size() && s[p] == ' ') ++p;
  return s.substr(start, end - start);
}

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(LimitString(text)) {
  GrowMode |= gfGrowHiX;
}

TPalette TStaticText::GetPalette() const {
  return TPalette(CStaticText);
}

std::string TStaticText::GetText() const {
  return Text;
}

void TStaticText::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  std::string text = GetText();
  std::string_view s = text;
  std::size_t p = 0;
  bool centre = false;
  TDrawBuffer b;
  for (int y = 0; y < Size.y; ++y) {
    b.MoveChar(0, ' ', color, Size.x);
    if (p < s.size()) {
      if (s[p] == kCentre) {
        centre = true;
        ++p;
      }
      std::string_view row = NextRow(s, p, Size.x);
      int x = centre ? (Size.x - static_cast<int>(row.size())) / 2 : 0;
      b.MoveStr(x, row, color);
      if (p < s.size() && s[p] == kCR) {
        centre = false;
        ++p;
        if (p < s.size() && s[p] == kLF) ++p;
      }
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}
