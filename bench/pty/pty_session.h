#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "terminal_model.h"

namespace pty_bench {

using Clock = std::chrono::steady_clock;

// One program run on a pseudo-terminal of its own. Everything it writes is taken in by a
// terminal model, which also answers the queries a terminal answers, and counted with the time
// it arrived.
class PtySession {
 public:
  PtySession(const std::vector<std::string>& command, const std::vector<std::string>& environment,
             int columns, int rows, terminal_model::Behaviour behaviour = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads output until none has come for `quiet` and `ready` holds of the screen, or until
  // `limit` has passed. Returns whether it settled that way.
  bool WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                        const std::function<bool(const terminal_model::Screen&)>& ready);
  // Reads output for `duration`, whatever comes.
  void ReadFor(std::chrono::milliseconds duration);
  void Write(std::string_view bytes);
  bool Running();

  const terminal_model::Screen& screen() const { return screen_; }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  // The bytes read so far and when the last of them came.
  size_t bytes_read() const { return bytes_read_; }
  // The output since the last call.
  std::string TakeOutput();
  Clock::time_point last_output() const { return last_output_; }

 private:
  bool ReadSome(int timeout_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  terminal_model::Screen screen_;
  Clock::time_point started_;
  Clock::time_point last_output_;
  size_t bytes_read_ = 0;
  std::string output_;  // since the last TakeOutput
};

}  // namespace pty_bench
