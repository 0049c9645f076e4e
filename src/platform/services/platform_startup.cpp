#include "platform/services/platform_startup.h"

#include "platform/services/event_manager.h"
#include "platform/services/screen_globals.h"
#include "platform/services/sys_error.h"
#include "platform/services/video.h"
#include "runtime/runtime.h"

namespace {

pc::ExitProcedure saved_exit_proc = nullptr;

}  // namespace

void InitPlatform() {
  // Chained once: a second link would hand on to itself and the chain would never end.
  if (pc::ExitProc != PlatformExitProc) {
    saved_exit_proc = pc::ExitProc;
    pc::ExitProc = PlatformExitProc;
  }
  StartupMode = CurrentVideoMode();
  ScreenMode = StartupMode;
}

void PlatformExitProc() {
  DoneSysError();
  DoneEvents();
  pc::ExitProc = saved_exit_proc;
}
