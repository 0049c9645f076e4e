#include "host/terminal/process_host.h"
#include "machine/machine.h"
#include "machine/runtime/runtime.h"
#include "viewer/entry.h"

// The process: the host that shows the PC, the PC, then the program on it. The process ends
// through the run-time's exit chain, so that every exit procedure runs while the machine still
// stands, the terminal's give-back among them.
int main(int argc, char** argv) {
  pc::InstallProcessEndHandlers();
  auto host = host::MakeHostForProcess();
  pc::Machine machine(*host);
  host->Attach(machine);
  pc::Halt(ViewerMain(argc, argv));
}
