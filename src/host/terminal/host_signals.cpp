/*
 * Passes signals from handler to loop: the flag is set before the wake byte is written, so a loop
 * woken by that byte finds the flag through Take. The flags and write end are file-wide because a
 * handler receives only the signal number. StopProcess and RaiseInterrupt raise signals on the
 * process itself.
 */
#include "host/terminal/host_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "runtime/runtime.h"

namespace host {

namespace {

std::atomic<bool> resized{false};
std::atomic<bool> stop_requested{false};
std::atomic<bool> continued{false};
int write_fd = -1;
static_assert(std::atomic<bool>::is_always_lock_free, "the flags are set in signal handlers");

constexpr int kSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction previous[3];

void OnSignal(int number) {
  // The write below may change the errno that the interrupted code is about to read.
  const int saved_errno = errno;
  if (number == SIGWINCH) resized = true;
  if (number == SIGTSTP) stop_requested = true;
  if (number == SIGCONT) continued = true;
  const char byte = 0;
  // A full pipe refuses the byte without blocking; those already in it still wake the poll.
  [[maybe_unused]] const ssize_t ignored = write(write_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

HostSignals::HostSignals() {
  int fds[2];
  // On failure read_fd_ stays -1, which tells the destructor that no handler was installed.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = fds[0];
  write_fd = fds[1];
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &previous[i]);
  }
}

HostSignals::~HostSignals() {
  if (read_fd_ < 0) return;
  // Handlers go back before the pipe closes, so none writes to a closed descriptor.
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  close(read_fd_);
  close(write_fd);
  write_fd = -1;
}

HostSignals::Arrived HostSignals::Take() {
  // Each exchange reads and clears in one step, so a signal landing meanwhile is kept for the next
  // call.
  return {resized.exchange(false), stop_requested.exchange(false), continued.exchange(false)};
}

void HostSignals::EmptyWakePipe() {
  char buffer[64];
  while (read(read_fd_, buffer, sizeof buffer) > 0) {
  }
}

void HostSignals::StopProcess() {
  struct sigaction action {
  }, ours{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, &ours);
  sigset_t unblock, saved;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  // While blocked, a raised SIGTSTP would only stay pending and the process would run on.
  sigprocmask(SIG_UNBLOCK, &unblock, &saved);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

void RaiseInterrupt() {
  const sigset_t mask = pc::SignalMaskForWaits();
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  raise(SIGINT);
  // Only where SIGINT is ignored does the process come back here.
  pc::Halt(pc::kSignalExitBase + SIGINT);
}

}  // namespace host
