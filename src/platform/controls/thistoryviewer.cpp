/*
 * Feeds a list viewer from one history list and ends the modal window when an entry is taken or
 * the list is cancelled. GetText and HistoryWidth read the history list on each call, with no copy
 * kept. HandleEvent deals with the closing keys and clicks before the base viewer can use them.
 */
#include "platform/controls/thistoryviewer.h"

#include <algorithm>

#include "platform/services/history_lists.h"
#include "platform/views/tscrollbar.h"

const uint8_t CHistoryViewer[] = {5, 6, 6, 7, 6, 6};

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  SetRange(HistoryCount(historyId));
  // Entry 0 is the newest, normally the text just recorded on opening, so the one before it is the
  // more useful start.
  if (Range > 1) FocusItem(1);
  // The range is how far the longest entry sticks out: 30 characters in a view 20 wide give 30 -
  // 20 + 3 = 13.
  if (HScrollBar != nullptr) HScrollBar->SetRange(0, HistoryWidth() - Size.x + 3);
}

TPalette THistoryViewer::GetPalette() const {
  return TPalette(CHistoryViewer);
}

std::string THistoryViewer::GetText(int item, int maxLen) {
  std::string text = HistoryStr(HistoryId, item);
  if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
  return text;
}

int THistoryViewer::HistoryWidth() const {
  int width = 0;
  for (int i = 0; i < HistoryCount(HistoryId); ++i) {
    width = std::max(width, static_cast<int>(HistoryStr(HistoryId, i).size()));
  }
  return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.What == evMouseDown && event.Mouse.Double) ||
      (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
      (event.What == evCommand && event.Message.Command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}
