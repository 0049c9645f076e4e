/*
 * Draws a scrolling list in columns and turns keys, mouse and scroll bar events into moves of the
 * focus. Most moves go through FocusItemNum, which clips the item, to FocusItem, which scrolls
 * TopItem and sets the vertical bar. The bar's change comes back as a broadcast that redraws the
 * list, and a bar moved by the user takes the same way to move the focus. SetRange has to follow
 * each change in the number of items, since Focused and TopItem are kept within it.
 */
#include "platform/controls/tlistviewer.h"

#include <algorithm>

#include "platform/services/hot_keys.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"
#include "platform/views/tscrollbar.h"

const uint8_t CListViewer[] = {5, 26, 26, 27, 28, 29};

namespace {

constexpr char kDivider = '\xB3';
// Ticks the mouse is held outside a one-column list before it scrolls one more item.
constexpr int kAutoTicks = 1;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  SetSteps();
}

// With one column a page keeps a row of the old view: 9 for a height of 10. With 3 columns of 10
// rows a page is 30 items and an arrow step is a whole column, 10.
void TListViewer::SetSteps() {
  if (VScrollBar != nullptr) {
    if (NumCols == 1) {
      VScrollBar->SetStep(Size.y - 1, 1);
    } else {
      VScrollBar->SetStep(Size.y * NumCols, Size.y);
    }
  }
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size.x / NumCols, 1);
}

TPalette TListViewer::GetPalette() const {
  return TPalette(CListViewer);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetSteps();
}

std::string TListViewer::GetText(int, int) {
  return std::string();
}
bool TListViewer::IsSelected(int item) {
  return item == Focused;
}

void TListViewer::SelectItem(int) {
  Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
  bool active = GetState(sfSelected | sfActive);
  uint8_t normal = static_cast<uint8_t>(GetColor(active ? 1 : 2));
  uint8_t focusedColor = static_cast<uint8_t>(GetColor(3));
  uint8_t selectedColor = static_cast<uint8_t>(GetColor(4));
  uint8_t divider = static_cast<uint8_t>(GetColor(5));
  int indent = HScrollBar != nullptr ? HScrollBar->Value : 0;
  int width = ColumnWidth();
  TDrawBuffer b;
  for (int row = 0; row < Size.y; ++row) {
    for (int col = 0; col < NumCols; ++col) {
      // Items run down a column, then on to the next: with 5 rows and TopItem 10, column 1, row 2
      // shows item 17. ItemAt is the inverse and must change with it.
      int item = col * Size.y + row + TopItem;
      int x = col * width;
      uint8_t color = normal;
      if (active && item == Focused && Range > 0) {
        color = focusedColor;
        SetCursor(x + 1, row);
      } else if (item < Range && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(x, ' ', color, width);
      if (item < Range) {
        // The text as far as the column shows it: one cell in front of it, the divider behind.
        std::string text = GetText(item, indent + width - 2);
        // A text shifted wholly out of sight is skipped, as substr throws past the end. With width
        // 20 and indent 5, 23 characters are asked for and the 18 from index 5 on are shown.
        if (static_cast<int>(text.size()) > indent) {
          b.MoveStr(x + 1, std::string_view(text).substr(indent, width - 2), color);
        }
      } else if (row == 0 && col == 0) {
        b.MoveStr(x + 1, "<empty>", static_cast<uint8_t>(GetColor(1)));
      }
      // One column in a view of 20 cells has width 21, so its divider falls on cell 20, just
      // outside the 20 cells written.
      b.MoveChar(x + width - 1, kDivider, divider, 1);
    }
    WriteLine(0, row, Size.x, 1, b);
  }
}

// Takes the item as given; callers clip it first, as FocusItemNum does.
void TListViewer::FocusItem(int item) {
  Focused = item;
  int page = Size.y * NumCols;
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % Size.y;
  } else if (item >= TopItem + page) {
    // Scrolls just far enough. One column of 10 rows puts item 12 in the last row with TopItem 3;
    // two columns of 5 put item 17 in the last column with TopItem 10, always a column's first
    // item.
    TopItem = NumCols == 1 ? item - Size.y + 1 : item - item % Size.y - Size.y * (NumCols - 1);
  }
  TopItem = std::max(TopItem, 0);
  // Focused is already set here, so the broadcast that answers SetValue finds the bar and the
  // focus equal and does not focus again.
  if (VScrollBar != nullptr && VScrollBar->Value != item) {
    VScrollBar->SetValue(item);
  } else {
    DrawView();
  }
}

void TListViewer::FocusItemNum(int item) {
  // The inner max keeps the upper bound from falling below 0 in an empty list, which std::clamp
  // does not allow.
  item = std::clamp(item, 0, std::max(Range - 1, 0));
  if (Range > 0) FocusItem(item);
}

void TListViewer::SetRange(int range) {
  Range = std::max(range, 0);
  // A shorter list pulls the focus back to its last item: Focused 9 with a range of 5 becomes 4.
  if (Focused >= Range) Focused = std::max(Range - 1, 0);
  if (TopItem > Focused) TopItem = Focused;
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(Focused, 0, std::max(Range - 1, 0), VScrollBar->PgStep,
                          VScrollBar->ArStep);
  }
  DrawView();
}

void TListViewer::ShowScrollBars() {
  for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
    // While the owner is taken apart the bars may have gone before this view.
    if (bar == nullptr || Owner == nullptr || Owner->IndexOf(bar) < 0) continue;
    if (GetState(sfActive)) {
      bar->Show();
    } else {
      bar->Hide();
    }
  }
}

void TListViewer::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive)) != 0) {
    ShowScrollBars();
    DrawView();
  }
}

// The result may lie past the last item, where the view has blank cells; TrackMouse checks it
// against Range.
int TListViewer::ItemAt(TPoint local) const {
  return local.y + Size.y * (local.x / ColumnWidth()) + TopItem;
}

void TListViewer::TrackMouse(TEvent& event) {
  int newItem = Focused;
  int ticks = 0;
  // The body runs once for the press itself before it waits for further mouse events.
  do {
    TPoint local = MakeLocal(event.Mouse.Where);
    if (MouseInView(event.Mouse.Where)) {
      newItem = ItemAt(local);
    } else if (event.What == evMouseAuto && ++ticks >= kAutoTicks) {
      ticks = 0;
      if (NumCols == 1) {
        if (local.y < 0) newItem = Focused - 1;
        if (local.y >= Size.y) newItem = Focused + 1;
      } else {
        if (local.x < 0) newItem = Focused - Size.y;
        if (local.x >= Size.x) newItem = Focused + Size.y;
        // The later tests win, so above or below the view counts before left or right. With 5 rows
        // and Focused 7 these give 5 and 9, the ends of the focused column.
        if (local.y < 0) newItem = Focused - Focused % Size.y;
        if (local.y >= Size.y) newItem = Focused - Focused % Size.y + Size.y - 1;
      }
    }
    if (newItem != Focused && newItem >= 0 && newItem < Range) FocusItemNum(newItem);
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  if (newItem >= 0 && newItem < Range) FocusItemNum(newItem);
  DrawView();
}

bool TListViewer::HandleKey(const TEvent& event) {
  if (event.KeyDown.CharCode() == ' ' && Focused < Range) {
    SelectItem(Focused);
    return true;
  }
  int page = Size.y * NumCols;
  int item;
  switch (CtrlToArrow(event.KeyDown.KeyCode)) {
    case kbUp:
      item = Focused - 1;
      break;
    case kbDown:
      item = Focused + 1;
      break;
    case kbRight:
      // Left and Right mean nothing in one column and stay unhandled for other views.
      if (NumCols == 1) return false;
      item = Focused + Size.y;
      break;
    case kbLeft:
      if (NumCols == 1) return false;
      item = Focused - Size.y;
      break;
    case kbPgDn:
      item = Focused + page;
      break;
    case kbPgUp:
      item = Focused - page;
      break;
    case kbHome:
      item = TopItem;
      break;
    case kbEnd:
      // Home and End stay within the visible page. The item may be out of range here, as
      // FocusItemNum clips it below.
      item = TopItem + page - 1;
      break;
    case kbCtrlPgDn:
      item = Range - 1;
      break;
    case kbCtrlPgUp:
      item = 0;
      break;
    default:
      return false;
  }
  FocusItemNum(item);
  DrawView();
  return true;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      // Read before TrackMouse, which overwrites the event with later ones.
      bool twice = event.Mouse.Double;
      TrackMouse(event);
      if (twice && Focused < Range) SelectItem(Focused);
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (HandleKey(event)) ClearEvent(event);
      break;
    case evMouseWheel:
      // Three items a notch where the list scrolls up and down; a list of columns with only a
      // horizontal bar moves a column a notch, as that bar does.
      if (VScrollBar != nullptr) {
        // Only the bar is moved here; the focus follows through its cmScrollBarChanged broadcast.
        VScrollBar->SetValue(VScrollBar->Value + WheelScrollLines * event.Mouse.Wheel);
      } else if (HScrollBar != nullptr) {
        HScrollBar->SetValue(HScrollBar->Value + event.Mouse.Wheel * HScrollBar->ArStep);
      } else {
        FocusItemNum(Focused + WheelScrollLines * event.Mouse.Wheel);
      }
      ClearEvent(event);
      break;
    case evBroadcast:
      if ((Options & ofSelectable) == 0) break;
      if (event.Message.Command == cmScrollBarClicked &&
          (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        Select();
      } else if (event.Message.Command == cmScrollBarChanged) {
        if (VScrollBar != nullptr && event.Message.InfoPtr == VScrollBar) {
          if (VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
          DrawView();
        } else if (HScrollBar != nullptr && event.Message.InfoPtr == HScrollBar) {
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}
