/*
 * Records the text of an input line in a history list and, on a click or Down, runs a modal window
 * whose choice replaces that text. HandleEvent either opens the list or records, and both paths go
 * through RecordHistory. Link is used without a null test, so it must be a live input line
 * whenever events arrive.
 */
#include "platform/controls/thistory.h"

#include "platform/controls/thistorywindow.h"
#include "platform/controls/tinputline.h"
#include "platform/services/history_lists.h"
#include "platform/services/hot_keys.h"
#include "platform/views/tgroup.h"

const uint8_t CHistory[] = {2, 22, 23};

namespace {

constexpr char kIcon[] = "\xDE~\x19~\xDD";
constexpr int kListRows = 7;

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Down goes to the focused input line first, which leaves it unhandled; post-processing then
  // brings it to this view.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

TPalette THistory::GetPalette() const {
  return TPalette(CHistory);
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveCStr(0, kIcon, GetColor(0x0102));
  WriteLine(0, 0, Size.x, Size.y, b);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* window = new THistoryWindow(bounds, HistoryId);
  window->HelpCtx = Link->HelpCtx;
  return window;
}

void THistory::RecordHistory(const std::string& text) {
  HistoryAdd(HistoryId, text);
}

void THistory::OpenList(TEvent& event) {
  ClearEvent(event);
  if (!Link->Focus()) return;
  RecordHistory(Link->Data);
  // The window surrounds the line and hangs below it. A line at (5,3)-(25,4) gives (4,2)-(26,11),
  // clipped to the owner; taking one row off after the clip keeps the window above the owner's
  // last row.
  TRect r = Link->GetBounds();
  r.A.x -= 1;
  r.B.x += 1;
  r.B.y += kListRows;
  r.A.y -= 1;
  r.Intersect(Owner->GetExtent());
  r.B.y -= 1;
  THistoryWindow* window = InitHistoryWindow(r);
  if (window == nullptr) return;
  if (Owner->ExecView(window) == cmOK) {
    std::string chosen = window->GetSelection();
    // Data is assigned directly, so MaxLen has to be enforced by the caller.
    if (static_cast<int>(chosen.size()) > Link->MaxLen) chosen.resize(Link->MaxLen);
    Link->Data = chosen;
    Link->SelectAll(true);
    Link->DrawView();
  }
  delete window;
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown ||
      (event.What == evKeyDown && CtrlToArrow(event.KeyDown.KeyCode) == kbDown &&
       (Link->State & sfFocused) != 0)) {
    OpenList(event);
  } else if (event.What == evBroadcast &&
             ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
              event.Message.Command == cmRecordHistory)) {
    // The broadcast is not cleared, so other history icons can record their lines too.
    RecordHistory(Link->Data);
  }
}
