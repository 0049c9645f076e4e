/*
 * Builds the file viewer's window and turns keys and menu choices into its actions. Shortcut keys
 * are not acted on at once: they are posted as commands and come back through HandleEvent as later
 * events, the same way menu commands arrive. The interior holds the loaded file and its name, and
 * the title is taken from that name after each successful load. A file that cannot be opened ends
 * the program at start, but is only reported when it was chosen in the file dialog.
 */
#include "viewer/viewer_window.h"

#include <string>

#include "look/glyph_file_dialog.h"
#include "look/glyph_message_box.h"
#include "machine/dos/dos_errors.h"
#include "machine/dos/utf8_text_setting.h"
#include "platform/base/format_str.h"
#include "platform/menus/tmenu.h"
#include "platform/views/program_globals.h"
#include "platform/views/tprogram.h"
#include "platform/views/tscrollbar.h"
#include "screen/post_event.h"
#include "viewer/line_indicator.h"
#include "viewer/navigation_dialogs.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_dialog.h"
#include "viewer/viewer_interior.h"
#include "viewer/viewer_keys.h"
#include "viewer/viewer_menu.h"

const uint8_t CViewerWindow[] = {38, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
                                 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88,
                                 89, 90, 91, 92, 92, 94, 95, 2,  3,  4,  5,  6,  7};

namespace {

// At this width the constructor's formula for the horizontal scroll bar still gives it three
// cells, columns 18 to 20.
constexpr int kMinimumWidth = 23;
constexpr uint16_t hcZoomItem = 0xFF24;

// The command the window posts for `keyCode`; 0 for a key it leaves alone.
uint16_t CommandForKey(uint16_t keyCode) {
  for (const KeyCommand& key : ViewerWindowKeys) {
    if (key.KeyCode == keyCode) return key.Command;
  }
  return 0;
}

// An empty result means there is no wording for the code; ShowOpenError then shows the number, so
// code 4 reads "DOS error 4".
std::string_view ReasonFor(uint16_t dosError) {
  switch (dosError) {
    case pc::dos_error::kFileNotFound:
      return "File not found";
    case pc::dos_error::kPathNotFound:
      return "Path not found";
    case pc::dos_error::kAccessDenied:
      return "Access denied";
    default:
      return "";
  }
}

// Tells that `path` could not be opened, and why; the path is shown as it stands, its tildes
// and control bytes as characters.
void ShowOpenError(const std::string& path, uint16_t dosError) {
  std::string reason(ReasonFor(dosError));
  if (reason.empty()) reason = "DOS error " + std::to_string(dosError);
  const TFormatParam params[] = {{.CString = reason.c_str()}};
  GlyphMessageBox("%s:\r", params, 1, mfError | mfOKButton, path);
}

// The file dialog's data record: a length byte and the name.
struct FileNameRec {
  // The dialog reads and writes this record as raw bytes, so the length must stay directly ahead
  // of the characters. No zero ends the name: "*.*" is stored as 3 and three characters, and a
  // longer name is cut at FileNameLength.
  uint8_t Length = 0;
  char Name[FileNameLength] = {};

  explicit FileNameRec(std::string_view name) {
    Length = static_cast<uint8_t>(name.copy(Name, FileNameLength));
  }
  std::string_view View() const { return {Name, Length}; }
};

}  // namespace

TViewerWindow::TViewerWindow(std::string_view fileName)
    : TGlyphDialog(TRect(13, 5, 67, 17), "Viewer - NO FILE") {
  Flags |= wfGrow | wfZoom;
  const int width = Size.x;
  const int height = Size.y;

  TRect r = GetExtent();
  r.A.y = 1;
  r.B.y = 2;
  auto* menuBar = new TViewerMenuBar(r, NewViewerMenu());
  MenuBar = menuBar;
  Insert(menuBar);

  auto* hScrollBar = new TScrollBar(TRect(18, height - 1, width - 2, height));
  // With ofPreProcess the bar sees keys before the focused view does.
  hScrollBar->Options |= ofPreProcess;
  hScrollBar->Hide();
  Insert(hScrollBar);
  auto* vScrollBar = new TScrollBar(TRect(width - 1, 1, width, height - 1));
  vScrollBar->Options |= ofPreProcess;
  vScrollBar->Hide();
  Insert(vScrollBar);

  auto* indicator = new TLineIndicator(TRect(2, height - 1, 16, height));
  Insert(indicator);

  r = GetExtent();
  r.A.y = 1;
  r.Grow(-1, -1);
  // The bars and the indicator must exist by now, as the interior takes their pointers. In the 54
  // by 12 window its rectangle runs from (1, 2) to (53, 11): 52 columns and 9 rows, below the menu
  // row.
  Interior = new TViewerInterior(r, hScrollBar, vScrollBar, indicator, "");
  Insert(Interior);

  if (!fileName.empty()) {
    Interior->LoadFile(fileName);
    SetTitle(StrView(Interior->FileName));
  }
}

TViewerWindow::~TViewerWindow() {
  delete Interior;  // and the indicator with it
  // The base destructor runs after this body and must not find a pointer to the deleted menu bar.
  delete MenuBar;
  MenuBar = nullptr;
}

TPalette TViewerWindow::GetPalette() const {
  return TPalette(CViewerWindow);
}

void TViewerWindow::SizeLimits(TPoint& min, TPoint& max) {
  TGlyphDialog::SizeLimits(min, max);
  min.x = kMinimumWidth;
}

TMenuItem* TViewerWindow::SystemMenuItems(TMenuItem* next) {
  return TGlyphDialog::SystemMenuItems(
      NewItem("~Z~oom", "F5", kbF5, cmZoom, hcZoomItem,
              NewLine(NewItem("~A~bout", "F1", kbF1, cmAbout, 0, next))));
}

void TViewerWindow::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    const uint16_t command = CommandForKey(event.KeyDown.KeyCode);
    if (command != 0) {
      PostEvent(evCommand, command, nullptr);
      // The cleared event makes the base class and the switch below pass over this key.
      ClearEvent(event);
    }
  }
  TGlyphDialog::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmAbout:
      ShowAbout();
      break;
    case cmOpenFile:
      OpenFile(false);
      break;
    case cmOpenIfNoFile:
      // The command is used up even when a file is already loaded.
      if (Interior->FileName == nullptr) OpenFile(true);
      break;
    default:
      return;
  }
  ClearEvent(event);
}

// Files read as UTF-8 text say so ahead of the name, where a long path does not cut it off.
void TViewerWindow::SetTitle(std::string_view aFileName) {
  const std::string_view prefix = pc::Utf8TextReading() ? "Viewer (UTF-8) - " : "Viewer - ";
  Title = LimitString(std::string(prefix) + std::string(aFileName));
  Redraw();
}

void TViewerWindow::OpenFile(bool closeOnCancel) {
  FileNameRec record("*.*");
  auto* dialog = new TGlyphFileDialog("*.*", "View a file", "File ~n~ame", fdOkButton, hlFileName);
  if (Application->ExecuteDialog(dialog, &record) == cmCancel) {
    // Posted, so the window closes on a later event and not while its own handler is still
    // running.
    if (closeOnCancel) PostEvent(evCommand, cmClose, nullptr);
    return;
  }
  const std::string path(record.View());
  const uint16_t error = Interior->LoadFile(path, OpenFailure::kReport);
  if (error != 0) {
    // Returning before SetTitle keeps the title in step with the file still shown.
    ShowOpenError(path, error);
    return;
  }
  SetTitle(StrView(Interior->FileName));
}
