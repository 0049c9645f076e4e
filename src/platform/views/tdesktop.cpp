/*
 * Keeps a background view at the back of the window list and handles the commands that move
 * between windows. The constructor and ReplaceBackground both create the background first and link
 * it second.
 */
#include "platform/views/tdesktop.h"

#include "platform/views/tbackground.h"

char TDesktop::DefaultBkgrnd = '\xB0';

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  InitBackground();
  InsertBackground();
}

void TDesktop::InitBackground() {
  Background = new TBackground(GetExtent(), DefaultBkgrnd);
}

void TDesktop::InsertBackground() {
  if (Background != nullptr) InsertBefore(Background, nullptr);
}

void TDesktop::ReplaceBackground() {
  // The destructor unlinks the old background; the cleared pointer then lets InsertBackground skip
  // an InitBackground that makes none.
  delete Background;
  Background = nullptr;
  InitBackground();
  InsertBackground();
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmNext:
      FocusNext(false);
      break;
    case cmPrev:
      // Directly in front of the background means behind all the other windows.
      if (Current != nullptr && Valid(cmReleasedFocus)) Current->PutInFrontOf(Background);
      break;
    default:
      return;
  }
  ClearEvent(event);
}
