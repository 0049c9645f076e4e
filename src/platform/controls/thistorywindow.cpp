/*
 * Wraps a history viewer in a framed window and hands back the text of its focused entry. The
 * constructor builds and inserts the viewer, so GetSelection works for as long as the window
 * exists.
 */
#include "platform/controls/thistorywindow.h"

#include "platform/controls/thistoryviewer.h"
#include "platform/views/tscrollbar.h"

const uint8_t CHistoryWindow[] = {7, 19, 19, 21, 24, 23, 19, 20};

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId)
    : THistoryWindow(bounds, historyId, NewFrame) {}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId, FrameFactory initFrame)
    : TWindow(bounds, "", wnNoNumber, initFrame) {
  Flags = wfClose;
  TRect r = GetExtent();
  // Leaves the frame's cells free: an extent of (0,0)-(20,8) becomes (1,1)-(19,7).
  r.Grow(-1, -1);
  Viewer = InitViewer(r, historyId);
  Insert(Viewer);
}

TPalette THistoryWindow::GetPalette() const {
  return TPalette(CHistoryWindow);
}

THistoryViewer* THistoryWindow::InitViewer(const TRect& bounds, uint8_t historyId) {
  return new THistoryViewer(bounds, StandardScrollBar(sbHorizontal | sbHandleKeyboard),
                            StandardScrollBar(sbVertical | sbHandleKeyboard), historyId);
}

std::string THistoryWindow::GetSelection() {
  // The caller cuts this further to the limit of its own input line.
  return Viewer->GetText(Viewer->Focused, 255);
}
