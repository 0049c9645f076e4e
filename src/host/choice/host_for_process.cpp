#include "host/choice/host_for_process.h"

#include <unistd.h>

#include <cstdlib>

#include "host/detached/detached_host.h"
#include "host/terminal/terminal_host.h"

namespace host {

std::unique_ptr<ProcessHost> MakeHostForProcess() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return std::make_unique<DetachedHost>();
  if (!TermCanShowAScreen(std::getenv("TERM"))) {
    return std::make_unique<DetachedHost>(DetachedHost::kDumbTerminal);
  }
  const char* terminal_name = ttyname(STDIN_FILENO);
  TerminalTraits traits = TraitsFromEnvironment([](const char* name) { return std::getenv(name); },
                                                terminal_name != nullptr ? terminal_name : "");
  return std::make_unique<TerminalHost>(STDIN_FILENO, STDOUT_FILENO, std::move(traits));
}

}  // namespace host
