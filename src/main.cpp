#include <string>
#include <vector>

#include "host/choice/host_for_process.h"
#include "machine/dos/host_names.h"
#include "machine/machine.h"
#include "runtime/runtime.h"
#include "viewer/entry.h"

// The process: the host that shows the PC, the PC, then the program on it. The process ends
// through the run-time's exit chain, so that every exit procedure runs while the machine still
// stands, the terminal's give-back among them. The program gets its command line as DOS hands
// it over, in the machine's code page, so a file name such as café.txt reads as such in the
// window's title.
int main(int argc, char** argv) {
  pc::InstallProcessEndHandlers();
  auto host = host::MakeHostForProcess();
  pc::Machine machine(*host);
  host->Attach(machine.input(), machine.display());
  std::vector<std::string> arguments(argv, argv + argc);
  std::vector<char*> dos_argv;
  for (std::string& argument : arguments) {
    argument = pc::DosNameOfHostName(argument);
    dos_argv.push_back(argument.data());
  }
  dos_argv.push_back(nullptr);
  pc::Halt(ViewerMain(argc, dos_argv.data()));
}
