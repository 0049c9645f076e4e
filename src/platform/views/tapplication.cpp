/*
 * Ties the services to the lifetime of the program object, so that they run before InitProgram and
 * outlast DoneProgram.
 */
#include "platform/views/tapplication.h"

#include "platform/base/memory.h"
#include "platform/services/event_manager.h"
#include "platform/services/history_lists.h"
#include "platform/services/platform_startup.h"
#include "platform/services/sys_error.h"
#include "platform/services/video.h"

TApplication::TApplication() {
  StartServices();
  InitProgram();
}

// Overrides of a derived class are not yet in effect here, so InitProgram is left to its
// constructor.
TApplication::TApplication(DeferStart) {
  StartServices();
}

TApplication::~TApplication() {
  DoneProgram();
  DoneHistory();
  DoneSysError();
  DoneEvents();
  DoneVideo();
  DoneMemory();
}

void TApplication::StartServices() {
  // Comes before InitVideo, which may change the mode that this records as StartupMode.
  InitPlatform();
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
  InitHistory();
}
