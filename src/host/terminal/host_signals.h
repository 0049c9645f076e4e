#pragma once

#include <signal.h>

namespace host {

// The signals the terminal host answers in its own loop rather than in a handler: SIGWINCH
// (the terminal changed size), SIGTSTP (give the terminal back and stop) and SIGCONT (take it
// again). Their handlers only note the arrival and write a byte to a pipe, which wakes the
// host's poll(). One instance at a time; it restores the previous handlers when it goes.
class HostSignals {
 public:
  struct Arrived {
    bool resized = false;
    bool stop_requested = false;
    bool continued = false;
  };

  HostSignals();
  ~HostSignals();
  HostSignals(const HostSignals&) = delete;
  HostSignals& operator=(const HostSignals&) = delete;

  int wake_fd() const { return read_fd_; }
  // Empties the pipe and tells which signals came since the last call.
  Arrived Take();

  // Stops the process as SIGTSTP would have without the handler; returns once it continues.
  void StopProcess();

 private:
  int read_fd_ = -1;
};

// Ends the process as a SIGINT sent to it would: through the run-time's handler, with exit
// code 128 + SIGINT.
[[noreturn]] void RaiseInterrupt();

// Blocks SIGTERM, SIGHUP and SIGINT for its lifetime, so that the handler that gives the
// terminal back never runs in the middle of an escape sequence or of taking the terminal.
class TerminationSignalsBlocked {
 public:
  TerminationSignalsBlocked();
  ~TerminationSignalsBlocked();
  TerminationSignalsBlocked(const TerminationSignalsBlocked&) = delete;
  TerminationSignalsBlocked& operator=(const TerminationSignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace host
