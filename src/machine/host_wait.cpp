#include "machine/host_wait.h"

#include <signal.h>

#include "machine/program_end.h"

namespace pc {

int PollTakingTermination(std::span<pollfd> fds, const timespec* timeout) {
  const sigset_t mask = TheProgramEnd().SignalMaskForWaits();
  const int ready = ppoll(fds.data(), fds.size(), timeout, &mask);
  sigset_t pending;
  if (ready > 0 && sigpending(&pending) == 0 && !sigisemptyset(&pending)) {
    // Setting the mask lets in what it unblocks before the call returns.
    sigset_t saved;
    sigprocmask(SIG_SETMASK, &mask, &saved);
    sigprocmask(SIG_SETMASK, &saved, nullptr);
  }
  return ready;
}

}  // namespace pc
