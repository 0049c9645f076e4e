#pragma once

#include <termios.h>

#include <optional>
#include <string_view>
#include <system_error>

namespace host {

// The terminal the process runs in: its input and output descriptors, its line settings and
// its size.
class TerminalDevice {
 public:
  struct Size {
    int columns = 0;
    int rows = 0;
  };

  TerminalDevice(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

  int input_fd() const { return input_fd_; }
  std::optional<Size> size() const;

  // Raw mode: bytes arrive one by one as typed, nothing is echoed, and Ctrl+C, Ctrl+Z and
  // Ctrl+S are keys rather than signals or flow control; what is written reaches the terminal
  // as it is (a line feed moves down a row in the same column), on the output's terminal too
  // where that is another one. Returns why the switch failed (the input is no terminal, say),
  // with the settings left as they were; nothing when it is raw.
  [[nodiscard]] std::error_code EnterRawMode();
  // Puts back the settings found by EnterRawMode; safe in a signal handler.
  void RestoreMode();

  // Writes all of `bytes`, retrying after interruptions; safe in a signal handler. Errors
  // are ignored: a terminal that went away shows up on the input side.
  void Write(std::string_view bytes) const;

 private:
  void PassOutputUnchanged();

  int input_fd_;
  int output_fd_;
  termios saved_{};
  bool raw_ = false;
  termios saved_output_{};
  bool output_saved_ = false;  // the output is a terminal, whose settings are in saved_output_
};

}  // namespace host
