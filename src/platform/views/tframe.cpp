/*
 * Paints a window's border row by row and turns mouse presses on it into close and zoom commands
 * or into drags. Draw chooses colors and line style from the frame's State and takes title, number
 * and icons from the owner window, so SetState repaints when the active or dragging bit is
 * touched. HandleEvent tests the same columns that Draw puts the icons in; the two have to change
 * together.
 */
#include "platform/views/tframe.h"

#include <algorithm>
#include <string>

#include "platform/views/owner_window.h"
#include "platform/views/twindow.h"

namespace {

// Frame palette: passive frame, passive title, active frame, active title, icons.
const uint8_t CFrame[] = {5, 1, 1, 2, 2, 3};

// Border characters (code page 437): top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical. The active frame is drawn with double lines, the others single.
struct Border {
  char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr Border kSingle{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr Border kDouble{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

constexpr char kCloseIcon[] = "[~\xFE~]";
constexpr char kZoomIcon[] = "[~\x18~]";
constexpr char kUnzoomIcon[] = "[~\x12~]";
constexpr char kResizeCorner[] = "~\xC4\xD9~";

// Columns of the close and zoom icons on the top line.
constexpr int kCloseFirst = 2;
constexpr int kCloseLast = 4;
// The zoom icon is three cells wide: at width 20 it covers columns 15 to 17, leaving two border
// cells to its right.
int ZoomFirst(int width) {
  return width - 5;
}
int ZoomLast(int width) {
  return width - 3;
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

TWindow* TFrame::Window() const {
  return OwnerWindow(*this);
}

TPalette TFrame::GetPalette() const {
  return TPalette(CFrame);
}

void TFrame::Draw() {
  uint16_t frame_color;
  uint16_t title_color;
  bool active = false;
  // Dragging is tested before active, so a window being dragged gets the dragging colors, single
  // lines and no icons even when it is active.
  if ((State & sfDragging) != 0) {
    frame_color = GetColor(0x0505);
    title_color = GetColor(0x0005);
  } else if ((State & sfActive) == 0) {
    frame_color = GetColor(0x0101);
    title_color = GetColor(0x0002);
  } else {
    // The low byte selects the color of the lines, the high byte that of the icon parts between
    // tildes.
    frame_color = GetColor(0x0503);
    title_color = GetColor(0x0004);
    active = true;
  }
  const Border& border = active ? kDouble : kSingle;
  const auto line_attr = static_cast<uint8_t>(frame_color & 0xFF);
  TWindow* window = Window();
  const uint8_t flags = window != nullptr ? window->Flags : 0;
  const int width = Size.x;

  TDrawBuffer line;
  line.MoveChar(0, border.horizontal, line_attr, width);
  line.PutChar(0, border.top_left);
  line.PutChar(width - 1, border.top_right);
  // The number is drawn as one digit, so windows numbered 10 and up show none.
  if (window != nullptr && window->Number > wnNoNumber && window->Number < 10) {
    // With a zoom icon the digit moves left of it: at width 20 to column 13 instead of 17.
    const int column = (flags & wfZoom) != 0 ? width - 7 : width - 3;
    line.PutChar(column, static_cast<char>('0' + window->Number));
  }
  // Ten columns are kept free for corners, icons and number. At width 10 or less the title stays
  // empty and the length below is not positive, so nothing is drawn.
  const std::string title = window != nullptr && width > 10 ? window->GetTitle(width - 10) : "";
  const int length = std::min(static_cast<int>(title.size()), width - 10);
  if (length > 0) {
    // At width 30 a title of 7 characters starts at column 11 and ends at 17, with a blank on
    // either side at 10 and 18.
    const int at = (width - length) / 2;
    const auto title_attr = static_cast<uint8_t>(title_color & 0xFF);
    line.MoveChar(at - 1, ' ', title_attr, 1);
    line.MoveStr(at, std::string_view(title).substr(0, static_cast<std::size_t>(length)),
                 title_attr);
    line.MoveChar(at + length, ' ', title_attr, 1);
  }
  if (active && window != nullptr) {
    if ((flags & wfClose) != 0) line.MoveCStr(kCloseFirst, kCloseIcon, frame_color);
    if ((flags & wfZoom) != 0) {
      TPoint min;
      TPoint max;
      window->SizeLimits(min, max);
      // A window already at its largest size gets the icon for going back.
      line.MoveCStr(ZoomFirst(width), window->Size == max ? kUnzoomIcon : kZoomIcon, frame_color);
    }
  }
  WriteLine(0, 0, width, 1, line);

  // The same buffer is refilled for the middle rows; one line serves all Size.y - 2 of them.
  line.MoveChar(0, ' ', line_attr, width);
  line.PutChar(0, border.vertical);
  line.PutChar(width - 1, border.vertical);
  WriteLine(0, 1, width, Size.y - 2, line);

  line.MoveChar(0, border.horizontal, line_attr, width);
  line.PutChar(0, border.bottom_left);
  line.PutChar(width - 1, border.bottom_right);
  if (active && (flags & wfGrow) != 0) line.MoveCStr(width - 2, kResizeCorner, frame_color);
  WriteLine(0, Size.y - 1, width, 1, line);
}

void TFrame::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Draw reads State, so the repaint has to follow the base class call that updates it.
  if ((state & (sfActive | sfDragging)) != 0) DrawView();
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TWindow* window = Window();
  if (event.What != evMouseDown || window == nullptr) return;
  const TPoint mouse = MakeLocal(event.Mouse.Where);
  const bool active = (State & sfActive) != 0;
  const uint8_t flags = window->Flags;
  if (mouse.y == 0) {
    if ((flags & wfClose) != 0 && active && mouse.x >= kCloseFirst && mouse.x <= kCloseLast) {
      // The close icon acts when the button is let go over it.
      while (MouseEvent(event, evMouseMove | evMouseAuto)) {
      }
      // The event now holds the place of the release, which may differ from that of the press.
      const TPoint where = MakeLocal(event.Mouse.Where);
      if (where.y == 0 && where.x >= kCloseFirst && where.x <= kCloseLast) {
        PostToOwnerWindow(*this, event, cmClose);
      } else {
        // Letting go elsewhere cancels the close, and the press is used up.
        ClearEvent(event);
      }
    } else if ((flags & wfZoom) != 0 && active &&
               (event.Mouse.Double ||
                (mouse.x >= ZoomFirst(Size.x) && mouse.x <= ZoomLast(Size.x)))) {
      // A double click zooms from anywhere on the top line except an active close icon, which is
      // tested first.
      PostToOwnerWindow(*this, event, cmZoom);
    } else if ((flags & wfMove) != 0) {
      // Moving does not require the active state, so a passive window can be dragged as well.
      DragOwnerWindow(*this, event, dmDragMove);
    }
  } else if (active && mouse.x >= Size.x - 2 && mouse.y >= Size.y - 1) {
    // The grip is the last two cells of the bottom line, where Draw puts the resize corner.
    if ((flags & wfGrow) != 0) DragOwnerWindow(*this, event, dmDragGrow);
  }
}
