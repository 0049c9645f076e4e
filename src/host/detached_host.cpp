/*
 * Serves a process without a display: it powers on an 80 by 25 text screen, reads a monotonic
 * clock, and ends with code 1 at the first wait, deadline or not.
 */
#include "host/detached_host.h"

#include <unistd.h>

#include <cstring>

#include "machine/machine.h"
#include "machine/runtime.h"

namespace host {

void DetachedHost::Attach(pc::Machine& machine) {
  machine.video_bios().PowerOn(80, 25, false);
}

DetachedHost::Duration DetachedHost::Now() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

void DetachedHost::WaitForInput(std::optional<Duration>, WaitKind) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, std::strlen(kMessage));
  pc::Halt(1);
}

}  // namespace host
