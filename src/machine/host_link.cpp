#include "machine/host_link.h"

#include <cerrno>

#include "machine/host_wait.h"

namespace pc {

// With no input of its own, a host only waits for the file: for a file on disk, a poll of
// nothing that does not wait, which lets in the requests pending.
void HostLink::WaitForFile(int fd, FileKind kind) {
  if (kind == FileKind::kOnDisk) {
    PollTakingTermination(std::span<pollfd, 0>(), &kNoWait);
    return;
  }
  pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
  while (PollTakingTermination(std::span<pollfd, 1>(&readable, 1), nullptr) < 0 && errno == EINTR) {
  }
}

}  // namespace pc
