#include "machine/host_link.h"

#include <poll.h>

#include <cerrno>

#include "machine/runtime/runtime.h"

namespace pc {

// With no input of its own, a host only waits for the file.
void HostLink::WaitForFile(int fd) {
  pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
  const sigset_t mask = SignalMaskForWaits();
  while (ppoll(&readable, 1, nullptr, &mask) < 0 && errno == EINTR) {
  }
}

}  // namespace pc
