/*
 * Ends the process by storing the exit code, running the chained exit procedures and handing the
 * code to std::exit.
 */
#include "machine/runtime.h"

#include <cstdlib>

namespace pc {

ExitProcedure ExitProc = nullptr;
FarPointer ErrorAddr;
int ExitCode = 0;

void RunExitChain() {
  while (ExitProc != nullptr) {
    ExitProcedure procedure = ExitProc;
    // Cleared before the call, so the loop ends unless the procedure installs another one.
    ExitProc = nullptr;
    procedure();
  }
}
void Halt(int code) {
  ExitCode = code;
  RunExitChain();
  // Read again after the chain, so an exit procedure can change the final code.
  std::exit(ExitCode);
}
void RunError(int code) {
  ErrorAddr = {0x0001, 0x0000};
  Halt(code);
}
void SetHostGiveBack(std::function<void()>) {}
void InstallProcessEndHandlers() {}

}  // namespace pc
