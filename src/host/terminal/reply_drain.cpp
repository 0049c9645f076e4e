/*
 * Throws away terminal input until the expected answers are in, the time is up or reading fails.
 * DropUntilAnswered waits, reads a block and hands it to one scanner, whose state lasts from read
 * to read, so an answer split between two blocks still counts.
 */
#include "host/terminal/reply_drain.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace {

int64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

bool IsField(char c) {
  return (c >= '0' && c <= '9') || c == ';';
}

}  // namespace

int DeviceAttributesScanner::Count(std::string_view bytes) {
  int answers = 0;
  for (const char c : bytes) {
    switch (state_) {
      case State::kText:
        break;
      case State::kEscape:
        state_ = c == '[' ? State::kBracket : State::kText;
        continue;
      case State::kBracket:
        state_ = c == '?' ? State::kFields : State::kText;
        continue;
      case State::kFields:
        if (IsField(c)) continue;
        // ESC [ ? 62;22 c counts as one answer; the same fields ended by another letter count as
        // none.
        answers += c == 'c';
        state_ = State::kText;
        // Goes on to the check below, since an escape that cuts the fields short starts a new
        // sequence.
        break;
    }
    if (c == '\x1b') state_ = State::kEscape;
  }
  return answers;
}

void DropUntilAnswered(int input_fd, int answers, std::chrono::milliseconds patience) {
  DeviceAttributesScanner scanner;
  const int64_t end = MonotonicMilliseconds() + patience.count();
  char buffer[256];
  while (answers > 0) {
    // Worked out anew each round, so that interruptions and other input do not extend the wait.
    const int64_t left = end - MonotonicMilliseconds();
    if (left <= 0) return;
    pollfd fd{input_fd, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (fd.revents & POLLIN) == 0) return;
    const ssize_t got = read(input_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return;
    answers -= scanner.Count(std::string_view(buffer, static_cast<size_t>(got)));
  }
}

}  // namespace host
