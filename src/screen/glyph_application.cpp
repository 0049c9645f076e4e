#include "screen/glyph_application.h"

#include "platform/base/memory.h"
#include "platform/services/event_manager.h"
#include "platform/services/history_lists.h"
#include "platform/services/sys_error.h"
#include "platform/services/video.h"
#include "platform/views/program_globals.h"
#include "screen/app_palettes.h"
#include "screen/frame_glyphs.h"
#include "screen/glyph_desktop.h"
#include "screen/glyph_renderings_registration.h"
#include "screen/glyph_set_choice.h"
#include "screen/glyphs_loaded.h"
#include "screen/keyboard_hook.h"
#include "screen/saved_screen.h"

TGlyphApplication::TGlyphApplication() {
  SaveScreen();
  // With the mode in force equal to ScreenMode, InitVideo sets no mode and the screen stays.
  ScreenMode = StartupMode;
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
  InitHistory();
  // After InitSysError, so the hook chains to the framework's handler, which chains to the
  // BIOS; removed before DoneSysError, so each restores the vector it found.
  InstallKeyboardHook();
  InitProgram();
  AfterInit();
}

TGlyphApplication::~TGlyphApplication() {
  DoneProgram();
  RemoveKeyboardHook();
  DoneHistory();
  DoneSysError();
  DoneEvents();
  DoneMemory();
  // DoneVideo is left out: it would clear or switch the screen that RestoreScreen puts back.
  SetBlinking(true);
  LoadGlyphsForMode(StartupMode, false);
  RestoreScreen();
}

TPalette TGlyphApplication::GetPalette() const {
  return TPalette(AppPalettes[AppPalette].data());
}

void TGlyphApplication::InitDesktop() {
  Desktop = new TGlyphDesktop(GetExtent());
}

void TGlyphApplication::InitMenuBar() {
  MenuBar = nullptr;
}

void TGlyphApplication::InitStatusLine() {
  StatusLine = nullptr;
}

void TGlyphApplication::InitScreen() {
  TProgram::InitScreen();
  // The palettes use attribute bit 7 as a bright background.
  SetBlinking(false);
  if (GlyphsLoaded) RegisterRedefinedGlyphRenderings();
  LoadGlyphsForMode(ScreenMode, GlyphsLoaded);
  FrameGlyphsProc();
}

void TGlyphApplication::AfterInit() {}
