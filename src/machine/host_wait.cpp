#include "machine/host_wait.h"

#include <signal.h>

#include "machine/program_end.h"

namespace pc {

namespace {

// Setting the mask lets in what it unblocks before the call returns.
void LetPendingRequestsIn(const sigset_t& mask) {
  sigset_t saved;
  sigprocmask(SIG_SETMASK, &mask, &saved);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
}

}  // namespace

int PollWithRequests(std::span<pollfd> polled, const timespec* timeout) {
  ProgramEnd& end = TheProgramEnd();
  const sigset_t mask = end.SignalMaskForWaits();
  // Where the run-time holds no requests back the descriptor is -1, an entry ppoll passes over.
  pollfd& requests = polled.back();
  requests = {end.TerminationRequestsFd(), POLLIN, 0};
  int ready = ppoll(polled.data(), polled.size(), timeout, &mask);
  if (ready > 0 && (requests.revents & POLLIN) != 0) {
    --ready;
    LetPendingRequestsIn(mask);
  }
  return ready;
}

}  // namespace pc
