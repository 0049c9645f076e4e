// A view's events, modal execution, and the shared set of enabled commands.
#include "platform/views/tgroup.h"
#include "platform/views/tview.h"

// Window commands start disabled: a window enables them while it is selected.
TCommandSet TView::CurCommandSet = [] {
  TCommandSet set = TCommandSet::All();
  for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) set.DisableCmd(c);
  return set;
}();
bool TView::CommandSetChanged = false;

// Events.

void TView::HandleEvent(TEvent& event) {
  if (event.What != evMouseDown) return;
  // A click on a view that is already selected, disabled or not selectable passes through
  // uncleared.
  if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable) != 0) {
    // The click that selects a view is used up by doing so; it stays live only when Focus succeeds
    // and ofFirstClick is set, so an override that calls this first can still act on it.
    if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (Owner != nullptr) Owner->GetEvent(event);
}

void TView::PutEvent(TEvent& event) {
  if (Owner != nullptr) Owner->PutEvent(event);
}

// Leaves this view's address in the event, which Message returns to its sender as the sign of who
// handled it.
void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

bool TView::EventAvail() {
  TEvent event;
  GetEvent(event);
  if (event.What != evNothing) PutEvent(event);
  return event.What != evNothing;
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.What != evKeyDown);
}

// A release ends the wait even when `mask` leaves it out, so a drag loop stops on false; other
// events read meanwhile are dropped.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while ((event.What & (mask | evMouseUp)) == 0);
  return event.What != evMouseUp;
}

// Modal execution.

uint16_t TView::Execute() {
  return cmCancel;
}

void TView::EndModal(uint16_t command) {
  if (TView* top = TopView(); top != nullptr) top->EndModal(command);
}

// TheTopView, when set, overrides the search; otherwise the nearest modal view from this one up
// the owner chain, or nullptr if none is modal.
TView* TView::TopView() {
  if (TheTopView != nullptr) return TheTopView;
  TView* p = this;
  while (p != nullptr && (p->State & sfModal) == 0) p = p->Owner;
  return p;
}

// Commands.

bool TView::CommandEnabled(uint16_t command) {
  return CurCommandSet.Has(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet after = CurCommandSet;
  after.EnableCmd(commands);
  SetCommands(after);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet after = CurCommandSet;
  after.DisableCmd(commands);
  SetCommands(after);
}

void TView::EnableCommand(uint16_t command) {
  EnableCommands(TCommandSet{command});
}

void TView::DisableCommand(uint16_t command) {
  DisableCommands(TCommandSet{command});
}

void TView::GetCommands(TCommandSet& commands) {
  commands = CurCommandSet;
}

void TView::SetCommands(const TCommandSet& commands) {
  // Compared before the assignment below, and only ever raised here: enabling a command and then
  // disabling it again leaves the flag true though the set is back as it was.
  CommandSetChanged = CommandSetChanged || !(commands == CurCommandSet);
  CurCommandSet = commands;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.What = what;
  event.Message.Command = command;
  event.Message.InfoPtr = infoPtr;
  receiver->HandleEvent(event);
  // An event nobody cleared gives nullptr, even when `infoPtr` was not null.
  return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}
