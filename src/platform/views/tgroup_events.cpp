// A group's events: routing to the subviews in three phases, and modal execution.
#include "platform/views/tgroup.h"

// Events.

void TGroup::DoHandleEvent(TView* p, TEvent& event) {
  if (p == nullptr) return;
  // Disabled views miss mouse and key events but still receive broadcasts and commands.
  if ((p->State & sfDisabled) != 0 && (event.What & (positionalEvents | focusedEvents)) != 0) {
    return;
  }
  // Outside the focused phase only views that asked for that phase are served.
  if (Phase == phPreProcess && (p->Options & ofPreProcess) == 0) return;
  if (Phase == phPostProcess && (p->Options & ofPostProcess) == 0) return;
  // An event cleared by an earlier view has become evNothing, which matches no mask, so the
  // remaining views are passed over.
  if ((event.What & p->EventMask) != 0) p->HandleEvent(event);
}

void TGroup::RouteFocused(TEvent& event) {
  Phase = phPreProcess;
  ForEach([&](TView* p) { DoHandleEvent(p, event); });
  Phase = phFocused;
  DoHandleEvent(Current, event);
  Phase = phPostProcess;
  ForEach([&](TView* p) { DoHandleEvent(p, event); });
  Phase = phFocused;
}

void TGroup::RoutePositional(TEvent& event) {
  Phase = phFocused;
  // Only the frontmost view under the mouse is tried; with none there, DoHandleEvent gets nullptr
  // and returns.
  DoHandleEvent(FirstThat([&](TView* p) { return p->ContainsMouse(event); }), event);
}

void TGroup::RouteToAll(TEvent& event) {
  Phase = phFocused;
  ForEach([&](TView* p) { DoHandleEvent(p, event); });
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((event.What & focusedEvents) != 0) {
    RouteFocused(event);
  } else if ((event.What & positionalEvents) != 0) {
    RoutePositional(event);
  } else {
    RouteToAll(event);
  }
}

void TGroup::EventError(TEvent& event) {
  if (Owner != nullptr) Owner->EventError(event);
}

// Modal execution.

uint16_t TGroup::Execute() {
  do {
    // When Valid refuses the end command, the loop starts over with EndState cleared, and the view
    // stays modal.
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.What != evNothing) EventError(event);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

uint16_t TGroup::ExecView(TView* p) {
  if (p == nullptr) return cmCancel;
  const uint16_t saved_options = p->Options;
  TGroup* saved_owner = p->Owner;
  TView* saved_top = TheTopView;
  TView* saved_current = Current;
  TCommandSet saved_commands;
  GetCommands(saved_commands);
  TheTopView = p;
  // Without this option FindNext and ResetCurrent do not pick the modal view.
  p->Options &= static_cast<uint16_t>(~ofSelectable);
  p->SetState(sfModal, true);
  SetCurrent(p, enterSelect);
  // Only a view without an owner is inserted for the run, and it is taken out again afterwards,
  // still undestroyed.
  if (saved_owner == nullptr) Insert(p);
  const uint16_t result = p->Execute();
  if (saved_owner == nullptr) Delete(p);
  SetCurrent(saved_current, leaveSelect);
  p->SetState(sfModal, false);
  p->Options = saved_options;
  TheTopView = saved_top;
  // Commands enabled or disabled during the modal run return to their earlier state.
  SetCommands(saved_commands);
  return result;
}

void TGroup::EndModal(uint16_t command) {
  if ((State & sfModal) != 0) {
    EndState = command;
  } else {
    // A group that is not modal hands the request on, so it can reach the modal view around it.
    TView::EndModal(command);
  }
}
