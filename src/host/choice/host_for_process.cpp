/*
 * Tests in a fixed order: no descriptor, not a terminal, a terminal type unable to show a screen.
 * Only what passes all three gets the terminal host.
 */
#include "host/choice/host_for_process.h"

#include <unistd.h>

#include <cstdlib>

#include "host/detached/detached_host.h"
#include "host/terminal/terminal_host.h"

namespace host {

std::unique_ptr<ProcessHost> MakeHostForProcess(int input_fd) {
  // Tested before isatty, which would also fail on a negative descriptor but lead to the general
  // message.
  if (input_fd < 0) return std::make_unique<DetachedHost>(DetachedHost::kNoControllingTerminal);
  if (!isatty(input_fd) || !isatty(STDOUT_FILENO)) return std::make_unique<DetachedHost>();
  if (!TermCanShowAScreen(std::getenv("TERM"))) {
    return std::make_unique<DetachedHost>(DetachedHost::kDumbTerminal);
  }
  // The name of the terminal shown on: the controlling terminal's descriptor is named /dev/tty.
  const char* terminal_name = ttyname(STDOUT_FILENO);
  // ttyname may return null, so an unnamed terminal is passed on as an empty name.
  TerminalTraits traits = TraitsFromEnvironment([](const char* name) { return std::getenv(name); },
                                                terminal_name != nullptr ? terminal_name : "");
  return std::make_unique<TerminalHost>(input_fd, STDOUT_FILENO, std::move(traits));
}

}  // namespace host
