/*
 * Sets up the root group and its three main views, supplies events to the whole view tree and runs
 * windows and dialogs in it. InitProgram has to come before use: it sizes the group to the screen
 * and calls the virtual makers. GetEvent delivers the pending event first, then mouse, then
 * keyboard, and calls Idle when all are empty. HandleEvent deals with window numbers before the
 * subviews and with quitting after them.
 */
#include "platform/views/tprogram.h"

#include "machine/pc.h"
#include "platform/base/memory.h"
#include "platform/services/event_manager.h"
#include "platform/services/video.h"
#include "platform/views/tdesktop.h"

TEvent TProgram::Pending;

// The bounds stay empty until InitProgram knows the screen size.
TProgram::TProgram() : TGroup(TRect(0, 0, 0, 0)) {}

TProgram::~TProgram() {
  DoneProgram();
}

void TProgram::InitProgram() {
  Application = this;
  InitScreen();
  SetBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
  Clip = GetExtent();
  // The root has no owner to expose or focus it, so the bits are set directly. With sfModal set,
  // an EndModal call that reaches the program ends its own Execute loop.
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  Pending.What = evNothing;
  TheTopView = nullptr;
  started_ = true;
  InitDesktop();
  InitStatusLine();
  InitMenuBar();
  // Each insertion goes in front of the previous one, so the desktop ends up behind the status
  // line and the menu bar.
  if (Desktop != nullptr) Insert(Desktop);
  if (StatusLine != nullptr) Insert(StatusLine);
  if (MenuBar != nullptr) Insert(MenuBar);
}

void TProgram::DoneProgram() {
  // A derived destructor may already have called this; the flag turns the call from the base
  // destructor into a no-op.
  if (!started_) return;
  started_ = false;
  // Each view leaves the program's list as it goes; the globals are cleared first so that
  // nothing reaches a view being destroyed.
  TView* views[] = {Desktop, MenuBar, StatusLine};
  Desktop = nullptr;
  MenuBar = nullptr;
  StatusLine = nullptr;
  for (TView* v : views) delete v;
  if (Application == this) Application = nullptr;
}

void TProgram::InitScreen() {
  if ((ScreenMode & 0xFF) != smMono) {
    // The low byte holds the mode proper; the font flag is tested separately on the full value.
    ShadowSize = {(ScreenMode & smFont8x8) != 0 ? 1 : 2, 1};
    ShowMarkers = false;
    AppPalette = (ScreenMode & 0xFF) == smBW80 ? apBlackWhite : apColor;
  } else {
    ShadowSize = {0, 0};
    ShowMarkers = true;
    AppPalette = apMonochrome;
  }
}

void TProgram::InitDesktop() {
  // One row is left for the menu bar at the top and one for the status line at the bottom.
  TRect r = GetExtent();
  // On a screen of 25 rows this leaves rows 1 to 23, as B is exclusive.
  ++r.A.y;
  --r.B.y;
  Desktop = new TDesktop(r);
}

void TProgram::InitStatusLine() {
  StatusLine = nullptr;
}

void TProgram::InitMenuBar() {
  MenuBar = nullptr;
}

TPalette TProgram::GetPalette() const {
  switch (AppPalette) {
    case apBlackWhite:
      return TPalette(CAppBlackWhite);
    case apMonochrome:
      return TPalette(CAppMonochrome);
    default:
      return TPalette(CAppColor);
  }
}

void TProgram::GetEvent(TEvent& event) {
  // The views are fitted to the new screen before an event with coordinates is fetched.
  if (UpdateScreenSize()) FollowScreenSize();
  if (Pending.What != evNothing) {
    event = Pending;
    Pending.What = evNothing;
  } else {
    GetMouseEvent(event);
    if (event.What == evNothing) {
      GetKeyEvent(event);
      if (event.What == evNothing) Idle();
    }
  }
  if (StatusLine != nullptr && ((event.What & evKeyDown) != 0 || ((event.What & evMouseDown) != 0 &&
                                                                  FirstThat([&](TView* p) {
                                                                    return p->ContainsMouse(event);
                                                                  }) == StatusLine))) {
    // The status line sees keys, and presses where it is the frontmost view, before the caller
    // does, so it can change or consume them.
    StatusLine->HandleEvent(event);
  }
}

void TProgram::PutEvent(TEvent& event) {
  // There is one slot: a second event put before the next GetEvent replaces the first.
  Pending = event;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.KeyDown.KeyCode >= kbAlt1 &&
      event.KeyDown.KeyCode <= kbAlt9) {
    // The digit keys differ in the high byte of the code: Alt+3 lies 0x200 above Alt+1, which
    // gives 2 + 1 = 3.
    const intptr_t number = ((event.KeyDown.KeyCode - kbAlt1) >> 8) + 1;
    // The number itself travels in the pointer argument. If no window answers, the key goes on to
    // the subviews.
    if (Message(Desktop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(number)) !=
        nullptr) {
      ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the subviews, so one of them can consume the quit command first.
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (CommandSetChanged) {
    // Cleared before the broadcast, so that a change made by a receiver is announced on the next
    // idle call.
    CommandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
  // A receiver may have put an event; waiting now would delay it.
  if (Pending.What == evNothing) WaitForEvent();
}

// Blocks until there may be something to do: while a mouse button is held the mouse has to be
// watched tick by tick (auto-repeat), so the wait is for the next timer tick; otherwise the time
// slice goes back to the host (INT 2Fh AX=1680h), which returns when input arrives.
void TProgram::WaitForEvent() {
  if (MouseButtonHeld()) {
    WaitForTick();
    return;
  }
  pc::Registers regs;
  regs.ax = 0x1680;
  pc::Intr(0x2F, regs);
}

void TProgram::OutOfMemory() {}

void TProgram::Run() {
  Execute();
}

void TProgram::SetScreenMode(uint16_t mode) {
  HideMouse();
  SetVideoMode(mode);
  // Palette and shadow size are set for the new mode before FollowScreenSize redraws with them.
  InitScreen();
  FollowScreenSize();
  ShowMouse();
}

void TProgram::FollowScreenSize() {
  UpdateMouseRange();
  TRect r(0, 0, ScreenWidth, ScreenHeight);
  ChangeBounds(r);
  Clip = GetExtent();
  // InitProgram clears Options, so the program has no buffer and the Unlock in ChangeBounds draws
  // nothing; the subviews are drawn here.
  Redraw();
}

TView* TProgram::ValidView(TView* view) {
  if (view == nullptr) return nullptr;
  if (LowMemory()) {
    delete view;
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) {
    delete view;
    return nullptr;
  }
  return view;
}

TView* TProgram::InsertWindow(TView* window) {
  // ValidView has already destroyed a window it rejects, so it must not be deleted again.
  if (ValidView(window) == nullptr) return nullptr;
  if (Desktop == nullptr || !Desktop->Valid(cmReleasedFocus)) {
    // The window is taken over in every case: if the desktop cannot give up the focus it is
    // destroyed, and the caller must go by the result.
    delete window;
    return nullptr;
  }
  Desktop->Insert(window);
  return window;
}

uint16_t TProgram::ExecuteDialog(TView* dialog, void* data) {
  if (ValidView(dialog) == nullptr) return cmCancel;
  if (data != nullptr) dialog->SetData(data);
  const uint16_t result = Desktop != nullptr ? Desktop->ExecView(dialog) : ExecView(dialog);
  // The fields are read while the dialog still exists; on cancel the caller's data stays as it
  // was.
  if (result != cmCancel && data != nullptr) dialog->GetData(data);
  delete dialog;
  return result;
}
