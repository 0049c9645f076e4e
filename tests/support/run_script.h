#pragma once

// Runs a program's own loop over what the headless host's script holds, and ends the program
// once the script is done.

#include "host/headless/headless_host.h"
#include "platform/base/tevent.h"
#include "platform/views/tprogram.h"

inline void RunScriptToItsEnd(host::HeadlessHost& host, TProgram& program) {
  host.QueueAction([&program] {
    TEvent quit;
    quit.What = evCommand;
    quit.Message.Command = cmQuit;
    program.PutEvent(quit);
  });
  program.Run();
}
