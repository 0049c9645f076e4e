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
  // Tells which signals came since the last call, from their flags alone.
  Arrived Take();
  // Empties the pipe, once a poll finds it readable: its bytes only wake the poll, and one
  // written after the flags were taken wakes the next with nothing new, costing one pass.
  void EmptyWakePipe();

  // Stops the process as SIGTSTP would have without the handler; returns once it continues.
  void StopProcess();

 private:
  int read_fd_ = -1;
};

// Ends the process as a SIGINT sent to it would: through the run-time's handler, with exit
// code 128 + SIGINT.
[[noreturn]] void RaiseInterrupt();

}  // namespace host
