#include "screen/screen_exit.h"

#include "platform/services/video.h"
#include "platform/views/program_globals.h"
#include "screen/glyph_set_choice.h"
#include "screen/glyphs_loaded.h"
#include "screen/keyboard_hook.h"
#include "screen/saved_screen.h"

pc::ExitProcedure SavedExitProc = nullptr;

void InitScreenUnit() {
  // Chaining a second time would make the procedure hand on to itself, and the chain would
  // never end.
  if (pc::ExitProc != ScreenExitProc) {
    SavedExitProc = pc::ExitProc;
    pc::ExitProc = ScreenExitProc;
  }
  StartupMode = CurrentVideoMode();
}

void ScreenExitProc() {
  if (KeyboardHookInstalled) RemoveKeyboardHook();
  if (!pc::ErrorAddr.IsNil()) {
    ClearScreen();
    DoneVideo();
    if (GlyphsLoaded) LoadGlyphsForMode(StartupMode, false);
    SetBlinking(true);
  }
  pc::ExitProc = SavedExitProc;
}
