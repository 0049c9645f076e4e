/*
 * Sizes a box to its items, then draws it row by row: a frame line, one row for each item or
 * separator, and a closing frame line. FitBounds runs before the base class is constructed, so it
 * is static and works from its arguments alone. ItemWidth, Draw and GetItemRect share one column
 * layout and have to change together.
 */
#include "platform/menus/tmenubox.h"

#include <algorithm>

namespace {

constexpr int kMinWidth = 10;
constexpr char kSubMenuArrow = '\x10';
// Left corner, line, right corner of the top, the separators and the bottom.
constexpr char kTopChars[] = "\xDA\xC4\xBF";
constexpr char kSeparatorChars[] = "\xC3\xC4\xB4";
constexpr char kBottomChars[] = "\xC0\xC4\xD9";
constexpr char kSideChar = '\xB3';

// Three cells on each side of the name, and two more blanks before a shortcut text. A name of 4
// and a Param of 2 give 4 + 6 + 2 + 2 = 14; Draw then puts the name in columns 3 to 6 and the text
// at 14 - 3 - 2 = 9.
int ItemWidth(const TMenuItem* p) {
  int width = CStrLen(StrView(p->Name)) + 6;
  if (p->SubMenu != nullptr) return width + 3;
  if (p->Param != nullptr) return width + static_cast<int>(StrView(p->Param).size()) + 2;
  return width;
}

// Places `extent` cells from `start` below `limit`, moving back from the limit when needed.
void Fit(int& start, int& end, int extent, int limit) {
  // With start 70, extent 14 and limit 80, the end becomes 80 and the start 66. An extent larger
  // than the limit starts at 0 and is cut at the limit.
  if (start + extent <= limit) {
    end = start + extent;
  } else {
    end = limit;
    start = std::max(0, limit - extent);
  }
}

}  // namespace

TRect TMenuBox::FitBounds(const TRect& bounds, TMenu* menu) {
  int width = kMinWidth;
  int height = 2;
  for (TMenuItem* p = menu != nullptr ? menu->Items : nullptr; p != nullptr; p = p->Next) {
    if (p->Name != nullptr) width = std::max(width, ItemWidth(p));
    ++height;
  }
  TRect r = bounds;
  Fit(r.A.x, r.B.x, width, bounds.B.x);
  Fit(r.A.y, r.B.y, height, bounds.B.y);
  return r;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(FitBounds(bounds, menu), menu, parentMenu) {
  State |= sfShadow;
  Options |= ofPreProcess;
}

void TMenuBox::DrawFrameLine(TDrawBuffer& b, const char* chars, uint8_t color) const {
  b.MoveChar(0, ' ', color, Size.x);
  b.MoveChar(1, chars[0], color, 1);
  b.MoveChar(2, chars[1], color, Size.x - 4);
  b.MoveChar(Size.x - 2, chars[2], color, 1);
}

void TMenuBox::Draw() {
  uint8_t frameColor = static_cast<uint8_t>(GetColor(0x0301));
  TDrawBuffer b;
  int y = 0;
  DrawFrameLine(b, kTopChars, frameColor);
  WriteLine(0, y++, Size.x, 1, b);
  for (TMenuItem* p = Menu != nullptr ? Menu->Items : nullptr; p != nullptr; p = p->Next, ++y) {
    if (p->Name == nullptr) {
      DrawFrameLine(b, kSeparatorChars, frameColor);
    } else {
      uint16_t color = ItemColor(p);
      b.MoveChar(0, ' ', frameColor, Size.x);
      b.MoveChar(1, kSideChar, frameColor, 1);
      b.MoveChar(Size.x - 2, kSideChar, frameColor, 1);
      b.MoveChar(2, ' ', static_cast<uint8_t>(color), Size.x - 4);
      b.MoveCStr(3, StrView(p->Name), color);
      if (p->SubMenu != nullptr) {
        b.MoveChar(Size.x - 4, kSubMenuArrow, static_cast<uint8_t>(color), 1);
      } else if (p->Param != nullptr) {
        std::string_view param = StrView(p->Param);
        b.MoveStr(Size.x - 3 - static_cast<int>(param.size()), param, static_cast<uint8_t>(color));
      }
    }
    WriteLine(0, y, Size.x, 1, b);
  }
  // The loop has left y one past the last item, on the bottom row.
  DrawFrameLine(b, kBottomChars, frameColor);
  WriteLine(0, y, Size.x, 1, b);
}

TRect TMenuBox::GetItemRect(TMenuItem* item) const {
  // Row 0 is the frame. Separators count as rows here, as they do in Draw.
  int y = 1;
  for (TMenuItem* p = Menu != nullptr ? Menu->Items : nullptr; p != nullptr; p = p->Next, ++y) {
    if (p == item) return TRect(2, y, Size.x - 2, y + 1);
  }
  return TRect(0, 0, 0, 0);
}
