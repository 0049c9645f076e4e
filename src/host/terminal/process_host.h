#pragma once

#include <unistd.h>

#include <memory>

#include "machine/host_link.h"

namespace pc {
class Machine;
}

namespace host {

// The host a program's process runs its machine on. The machine is made with the host, then
// attached to it: the host powers the video BIOS on in the text mode that fits its screen and
// puts what the screen showed before into the machine's text memory.
class ProcessHost : public pc::HostLink {
 public:
  virtual void Attach(pc::Machine& machine) = 0;
};

// The terminal host when `input_fd` (standard input, or the controlling terminal for text
// piped in) and standard output are a terminal, otherwise the detached host (no display;
// waiting for input ends the process). A negative `input_fd` stands for a controlling
// terminal that could not be opened.
std::unique_ptr<ProcessHost> MakeHostForProcess(int input_fd = STDIN_FILENO);

}  // namespace host
