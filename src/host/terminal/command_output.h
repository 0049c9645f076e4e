#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace host {

// A program run directly (no shell; found on PATH), with no input and its errors discarded,
// started at construction so that it runs while the caller does other things. A program that
// has not finished within a second of its start is stopped and counts as failed, as does one
// never waited for.
class CommandRun {
 public:
  explicit CommandRun(const std::vector<std::string>& arguments);
  ~CommandRun();
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

  // Waits for the program to end; what it wrote to standard output when it ended successfully.
  // Called once.
  std::optional<std::string> Output();

 private:
  pid_t child_ = -1;  // -1 when it could not start or has been waited for
  int pipe_fd_ = -1;  // the read end of its standard output; owned
  std::chrono::steady_clock::time_point give_up_;
};

// Runs the program and waits for its output at once.
std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments);

}  // namespace host
