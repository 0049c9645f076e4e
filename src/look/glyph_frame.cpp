#include "look/glyph_frame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "look/glyph_dialog.h"
#include "look/system_menu_box.h"
#include "look/window_flags.h"
#include "platform/menus/tmenu.h"
#include "platform/views/owner_window.h"
#include "platform/views/program_globals.h"
#include "platform/views/tprogram.h"
#include "platform/views/twindow.h"
#include "screen/frame_glyphs.h"

namespace {

// Frame palettes, into the window's: passive bar, (unused), lines, active bar, dragging lines
// and highlighted icon parts. The bar of a window with wfDialogColors takes window entry 32.
const uint8_t kDialogFrame[] = {5, 1, 1, 2, 32, 3};
const uint8_t kWindowFrame[] = {5, 1, 1, 2, 8, 3};

// The plain style's icons: the part between the tildes is highlighted.
constexpr std::string_view kPlainClose = "[~\xFE~]";
constexpr std::string_view kPlainZoom = "[~\x18~]";
constexpr std::string_view kPlainRestore = "[~\x19~]";
constexpr std::string_view kPlainResize = "~\xC4\xD9~";

// Positions within a FrameCharSet.
enum FrameChar : int {
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kTopEdge,
  kBottomEdge,
  kRightEdge,
  kLeftEdge,
};

// A window counts as enlarged while its zoom rectangle covers fewer cells than it does now.
bool Enlarged(const TWindow& window) {
  const TRect& zoom = window.ZoomRect;
  return (zoom.B.x - zoom.A.x) * (zoom.B.y - zoom.A.y) < window.Size.x * window.Size.y;
}

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

// What the frame's state chooses: the character set and the colours.
struct TGlyphFrame::Look {
  const FrameCharSet* chars;
  uint8_t bar;
  uint8_t line;
  uint16_t plain_icons;  // plain icons: normal part in the line colour, highlight in colour 5
  uint16_t glyph_icons;  // glyph icons: colour 4 throughout
  bool active;
  bool plain;
};

TGlyphFrame::TGlyphFrame(const TRect& bounds) : TFrame(bounds) {}

TFrame* NewGlyphFrame(const TRect& extent) {
  return new TGlyphFrame(extent);
}

TPalette TGlyphFrame::GetPalette() const {
  const TWindow* window = Window();
  const bool dialog_colors = window != nullptr && (window->Flags & wfDialogColors) != 0;
  return TPalette(dialog_colors ? kDialogFrame : kWindowFrame);
}

// Dragging wins over active.
TGlyphFrame::Look TGlyphFrame::ChooseLook() const {
  const bool active = (State & sfActive) != 0;
  const bool dragging = (State & sfDragging) != 0;
  const int set = dragging ? 2 : active ? 0 : 1;
  const auto bar = static_cast<uint8_t>(GetColor(active || dragging ? 4 : 1));
  const auto line = static_cast<uint8_t>(GetColor(dragging ? 5 : 3));
  const TWindow* window = Window();
  return Look{&FrameChars[static_cast<std::size_t>(set)],
              bar,
              line,
              static_cast<uint16_t>(line | (GetColor(5) << 8)),
              GetColor(0x0404),
              active,
              window != nullptr && (window->Flags & wfPlainFrame) != 0};
}

void TGlyphFrame::Draw() {
  TWindow* window = Window();
  if (window == nullptr) {
    TFrame::Draw();
    return;
  }
  window->Lock();
  const Look look = ChooseLook();
  if (look.active) {
    TFrame::Draw();
  } else {
    TDrawBuffer interior;
    interior.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(3)), Size.x - 2);
    WriteLine(1, 1, Size.x - 2, Size.y - 2, interior);
  }
  DrawTopLine(*window, look);
  TDrawBuffer side;
  side.MoveChar(0, (*look.chars)[kLeftEdge], look.line, 1);
  WriteLine(0, 1, 1, Size.y - 2, side);
  side.MoveChar(0, (*look.chars)[kRightEdge], look.line, 1);
  WriteLine(Size.x - 1, 1, 1, Size.y - 2, side);
  DrawBottomLine(*window, look);
  window->Unlock();
}

void TGlyphFrame::DrawTopLine(TWindow& window, const Look& look) {
  const int width = Size.x;
  const int room = width - 10;
  std::string title = room > 0 ? window.GetTitle(room) : std::string();
  if (Length(title) > room) title.resize(static_cast<std::size_t>(std::max(room, 0)));
  const int at = (width - Length(title)) / 2;
  const bool zoom = (window.Flags & wfZoom) != 0;
  const bool close = (window.Flags & wfClose) != 0;
  const bool numbered = window.Number >= 1 && window.Number <= 9;
  const char digit = static_cast<char>('0' + window.Number);
  const bool enlarged = Enlarged(window);
  TDrawBuffer line;
  if (look.plain) {
    line.MoveChar(0, (*look.chars)[kTopEdge], look.line, width);
    line.PutChar(0, (*look.chars)[kTopLeft]);
    line.PutChar(width - 1, (*look.chars)[kTopRight]);
    if (numbered) line.PutChar(zoom ? width - 7 : width - 3, digit);
    line.MoveStr(at, title, look.line);
    if (look.active && close) line.MoveCStr(2, kPlainClose, look.plain_icons);
    if (look.active && zoom) {
      line.MoveCStr(width - 5, enlarged ? kPlainRestore : kPlainZoom, look.plain_icons);
    }
  } else {
    line.MoveChar(0, ' ', look.bar, width);
    const std::string& icon = enlarged ? RestoreIcon : ZoomIcon;
    if (numbered) line.PutChar(zoom ? width - (Length(icon) + 2) : width - 3, digit);
    line.MoveStr(at, title, look.bar);
    const auto icon_color = static_cast<uint8_t>(look.glyph_icons);
    if (look.active && close) line.MoveStr(0, CloseIcon, icon_color);
    if (look.active && zoom) line.MoveStr(width - Length(icon), icon, icon_color);
  }
  // The blanks around the title come last: a long title may cover the icons' edges.
  if (!title.empty()) {
    line.PutChar(at - 1, ' ');
    line.PutChar(at + Length(title), ' ');
  }
  WriteLine(0, 0, width, 1, line);
}

void TGlyphFrame::DrawBottomLine(TWindow& window, const Look& look) {
  const int width = Size.x;
  TDrawBuffer line;
  line.MoveChar(0, (*look.chars)[kBottomEdge], look.line, width);
  line.PutChar(0, (*look.chars)[kBottomLeft]);
  if (look.active && (window.Flags & wfGrow) != 0) {
    if (look.plain) {
      line.MoveCStr(width - 2, kPlainResize, look.plain_icons);
    } else {
      line.MoveCStr(width - CStrLen(ResizeIcon), ResizeIcon, look.glyph_icons);
    }
  } else {
    line.PutChar(width - 1, (*look.chars)[kBottomRight]);
  }
  WriteLine(0, Size.y - 1, width, 1, line);
}

void TGlyphFrame::HandleEvent(TEvent& event) {
  TWindow* window = Window();
  if (window != nullptr && event.What == evMouseDown) {
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    if (mouse.y == 0) HandleTitleClick(event, *window, mouse);
  }
  if (event.What == evBroadcast && event.Message.Command == cmSystemMenu) {
    ShowSystemMenu();
    ClearEvent(event);
    return;
  }
  TFrame::HandleEvent(event);
  // A press the framework's frame left alone (a side, the bottom line, the title line of a
  // window that cannot move) drags a movable window.
  if (window != nullptr && event.What == evMouseDown) {
    if ((window->Flags & wfMove) != 0) DragOwnerWindow(*this, event, dmDragMove);
    ClearEvent(event);
  }
}

// The click areas follow the icon strings' widths, whatever the window's flags and state: the
// window itself ignores a close or zoom it does not have.
void TGlyphFrame::HandleTitleClick(TEvent& event, const TWindow& window, TPoint mouse) {
  const bool plain = (window.Flags & wfPlainFrame) != 0;
  const int offset = plain ? 2 : 0;
  const int close_width = plain ? CStrLen(CloseIcon) : Length(CloseIcon);
  const int zoom_width = plain ? CStrLen(ZoomIcon) : Length(ZoomIcon);
  const bool on_close = mouse.x >= offset && mouse.x < offset + close_width;
  const bool on_zoom = mouse.x >= Size.x - zoom_width - offset && mouse.x < Size.x - offset;
  if (event.Mouse.Double) {
    PostToOwnerWindow(*this, event, on_close ? cmClose : cmZoom);
  } else if (on_close) {
    // The close icon acts once the button is let go, wherever that is.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    if ((window.Flags & wfSystemMenu) != 0) {
      event.What = evBroadcast;
      event.Message.Command = cmSystemMenu;
      event.Message.InfoPtr = Owner;
    } else {
      PostToOwnerWindow(*this, event, cmClose);
    }
  } else if (on_zoom) {
    PostToOwnerWindow(*this, event, cmZoom);
  } else if ((window.Flags & wfMove) != 0) {
    DragOwnerWindow(*this, event, dmDragMove);
  }
}

void TGlyphFrame::ShowSystemMenu() {
  auto* dialog = dynamic_cast<TGlyphDialog*>(Owner);
  if (dialog == nullptr || Application == nullptr) return;
  // The box opens under the left end of the title line and grows right and down from there.
  const TPoint corner = MakeGlobal({0, 1});
  TMenu* menu = NewMenu(dialog->SystemMenuItems(nullptr));
  uint16_t command = 0;
  {
    TSystemMenuBox box(TRect(corner.x, corner.y, 100, 100), menu);
    command = Application->ExecView(&box);
  }
  DisposeMenu(menu);
  if (command == 0 || command == cmCancel) return;
  TEvent chosen;
  chosen.What = evCommand;
  chosen.Message.Command = command;
  chosen.Message.InfoPtr = dialog;
  PutEvent(chosen);
}
