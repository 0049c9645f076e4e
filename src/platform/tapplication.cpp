/*
 * Brackets a program's life with its services: both constructors start them, only the default one
 * goes on to InitProgram, and the destructor stops them after DoneProgram, in reverse order of
 * their start.
 */
#include "platform/tapplication.h"

#include "platform/event_manager.h"
#include "platform/history_lists.h"
#include "platform/memory.h"
#include "platform/platform_startup.h"
#include "platform/sys_error.h"
#include "platform/video.h"

TApplication::TApplication() {
  StartServices();
  InitProgram();
}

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
  InitPlatform();
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
  InitHistory();
}
