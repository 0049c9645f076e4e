#pragma once

#include "platform/views/tprogram.h"

// A program with the standard start-up and shut-down: the framework's start-up (which takes the
// video mode in force), then memory, video, events, system-error handler and history lists
// start in this order before the program itself, and stop in the reverse order after it, the
// video last (which clears the screen).
class TApplication : public TProgram {
 public:
  TApplication();
  ~TApplication() override;

 protected:
  // For a derived application that overrides InitScreen, InitDesktop, InitStatusLine or
  // InitMenuBar: the services start here, and the derived constructor calls InitProgram().
  struct DeferStart {};
  explicit TApplication(DeferStart);

 private:
  static void StartServices();
};
