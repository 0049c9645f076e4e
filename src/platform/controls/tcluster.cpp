/*
 * Lays out titled boxes in columns and moves Sel among them, while the virtual Mark, MultiMark and
 * Press decide what a box shows and what a press does. Drawing, the text cursor and mouse hits all
 * take their positions from Column, so they agree on the layout. HandleEvent passes clicks to
 * TrackMouse and keys to HandleKey, and both move Sel only to items whose bit in EnableMask is
 * set. Once SetButtonState leaves no item enabled, the cluster gives up ofSelectable and ignores
 * input.
 */
#include "platform/controls/tcluster.h"

#include <algorithm>
#include <cstring>

#include "platform/base/strings.h"
#include "platform/services/hot_keys.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"

const uint8_t CCluster[] = {5, 16, 17, 18, 18, 31};

TSItem* NewSItem(std::string_view str, TSItem* next) {
  return new TSItem{std::string(str), next};
}

TCluster::TCluster(const TRect& bounds, TSItem* strings) : TView(bounds) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  while (strings != nullptr) {
    Strings.push_back(LimitString(strings->Value));
    // Next has to be read before its node is deleted.
    TSItem* next = strings->Next;
    delete strings;
    strings = next;
  }
  SetCursor(2, 0);
  ShowCursor();
}

TPalette TCluster::GetPalette() const {
  return TPalette(CCluster);
}

uint16_t TCluster::DataSize() {
  return sizeof(uint16_t);
}

void TCluster::GetData(void* rec) {
  // The record carries bits 0 to 15; SetData clears the higher bits of Value.
  uint16_t value = static_cast<uint16_t>(Value);
  std::memcpy(rec, &value, sizeof value);
}

void TCluster::SetData(void* rec) {
  uint16_t value;
  std::memcpy(&value, rec, sizeof value);
  Value = value;
  DrawView();
}

bool TCluster::Mark(int) {
  return false;
}
uint8_t TCluster::MultiMark(int item) {
  return Mark(item) ? 1 : 0;
}
void TCluster::MovedTo(int) {}
void TCluster::Press(int) {}

bool TCluster::ButtonState(int item) const {
  // The range test also keeps the shift below the 32 bits of the mask, so an item past 31 counts
  // as disabled.
  return item >= 0 && item < 32 && (EnableMask & (1u << item)) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
  EnableMask = enable ? (EnableMask | mask) : (EnableMask & ~mask);
  bool any = false;
  for (int i = 0; i < Count(); ++i) any = any || ButtonState(i);
  if (any) {
    Options |= ofSelectable;
  } else {
    Options &= static_cast<uint16_t>(~ofSelectable);
  }
  DrawView();
}

// Adds up the widest title of each earlier column plus 6 cells: five for the icon and one as a
// gap. With two rows and titles of 3, 5 and 4 characters, item 2 starts at 0 + 5 + 6 = 11. The
// initial -6 cancels the first addition, so column 0 starts at 0.
int TCluster::Column(int item) const {
  if (Size.y <= 0 || item < Size.y) return 0;
  int width = 0;
  int column = -6;
  for (int i = 0; i <= item; ++i) {
    if (i % Size.y == 0) {
      column += width + 6;
      width = 0;
    }
    if (i < Count()) width = std::max(width, CStrLen(Strings[i]));
  }
  return column;
}

int TCluster::Row(int item) const {
  return Size.y > 0 ? item % Size.y : 0;
}

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  // i is the top item of the column tried. Column grows by at least 6 a step even past the last
  // item, so the search ends, and the extent test above rules out a height of 0.
  int i = 0;
  while (local.x >= Column(i + Size.y)) i += Size.y;
  int s = i + local.y;
  // A click in the blank rows under a short last column hits no item.
  return s < Count() ? s : -1;
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view marks) {
  uint16_t normal = GetColor(0x0301);
  uint16_t selected = GetColor(0x0402);
  uint16_t disabled = GetColor(0x0505);
  bool focused = (State & sfFocused) != 0;
  TDrawBuffer b;
  for (int row = 0; row < Size.y; ++row) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.x);
    for (int item = row; item < Count(); item += Size.y) {
      int column = Column(item);
      // The fill runs to the start of the next column, capped at the end of the draw buffer.
      int next = std::min(Column(item + Size.y), TDrawBuffer::kCells);
      if (column >= Size.x) break;
      // Disabled wins over selected, so a disabled item keeps its colour even under the cursor.
      uint16_t color = !ButtonState(item) ? disabled : (item == Sel && focused) ? selected : normal;
      b.MoveChar(column, ' ', static_cast<uint8_t>(color), next - column);
      b.MoveStr(column, icon, static_cast<uint8_t>(color));
      uint8_t mark = MultiMark(item);
      // A mark with no character in marks leaves the icon's own third character showing.
      if (mark < marks.size()) b.PutChar(column + 2, marks[mark]);
      b.MoveCStr(column + static_cast<int>(icon.size()), Strings[item], color);
      if (ShowMarkers && focused && item == Sel) {
        b.PutChar(column, '\xAF');
        b.PutChar(next - 1, '\xAE');
      }
    }
    WriteBuf(0, row, Size.x, 1, b);
  }
  SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::DrawBox(std::string_view icon, char marker) {
  char marks[2] = {' ', marker};
  DrawMultiBox(icon, std::string_view(marks, 2));
}

void TCluster::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfFocused | sfActive)) != 0) DrawView();
}

void TCluster::MoveSel(int item) {
  // Left and Right rely on this test at the edges: with three rows and Sel 1, Left asks for -2 and
  // nothing moves.
  if (item < 0 || item >= Count() || !ButtonState(item)) return;
  Sel = item;
  MovedTo(Sel);
  DrawView();
}

// Steps round the ends, skipping disabled items. Going up from item 0 of 4, (-1 % 4 + 4) % 4 gives
// 3. At most n tries are made, so with nothing enabled, or no items, from comes back.
int TCluster::NextEnabled(int from, int step) const {
  int n = Count();
  int s = from;
  for (int tries = 0; tries < n; ++tries) {
    s = ((s + step) % n + n) % n;
    if (ButtonState(s)) return s;
  }
  return from;
}

// The item is chosen on the mouse-down but pressed only if the button is released over it;
// meanwhile the text cursor hides whenever the pointer is elsewhere.
void TCluster::TrackMouse(TEvent& event) {
  int item = FindSel(MakeLocal(event.Mouse.Where));
  if (item < 0 || !ButtonState(item)) return;
  Sel = item;
  DrawView();
  do {
    if (FindSel(MakeLocal(event.Mouse.Where)) == Sel) {
      ShowCursor();
    } else {
      HideCursor();
    }
  } while (MouseEvent(event, evMouseMove));
  ShowCursor();
  if (FindSel(MakeLocal(event.Mouse.Where)) == Sel && ButtonState(Sel)) {
    Press(Sel);
    DrawView();
  }
}

bool TCluster::HandleKey(TEvent& event) {
  bool focused = (State & sfFocused) != 0;
  if (focused) {
    switch (CtrlToArrow(event.KeyDown.KeyCode)) {
      case kbUp:
        MoveSel(NextEnabled(Sel, -1));
        return true;
      case kbDown:
        MoveSel(NextEnabled(Sel, 1));
        return true;
      case kbLeft:
        MoveSel(Sel - Size.y);
        return true;
      case kbRight:
        MoveSel(Sel + Size.y);
        return true;
      default:
        break;
    }
    if (event.KeyDown.CharCode() == ' ') {
      Press(Sel);
      DrawView();
      return true;
    }
  }
  char typed = UpCase(static_cast<char>(event.KeyDown.CharCode()));
  bool lettersCount = focused || Owner->Phase == phPostProcess;
  for (int i = 0; i < Count(); ++i) {
    char c = ::HotKey(Strings[i]);
    if (c == 0 || !(event.KeyDown.KeyCode == GetAltCode(c) || (lettersCount && typed == c))) {
      continue;
    }
    // Focus can fail when another view refuses to give the focus up; the item is then neither
    // moved to nor pressed.
    if (ButtonState(i) && Focus()) {
      Sel = i;
      MovedTo(Sel);
      Press(Sel);
      DrawView();
    }
    // The first item with a matching letter uses up the key, even if that item is disabled.
    return true;
  }
  return false;
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((Options & ofSelectable) == 0) return;
  if (event.What == evMouseDown) {
    TrackMouse(event);
    ClearEvent(event);
  } else if (event.What == evKeyDown && HandleKey(event)) {
    ClearEvent(event);
  }
}
