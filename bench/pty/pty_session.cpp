/*
 * Starts a command on a new pseudo-terminal and passes what it writes from the master end into a
 * screen model, a byte count and a text buffer. Nothing reads in the background: output is taken
 * in only while a caller is inside a waiting method or the destructor, all of which go through
 * ReadSome. Answers the screen model produces are written back to the program in the same step.
 * Running also reaps the child and notes it in ended_, so that no later wait or signal goes to a
 * pid that is gone.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace pty_bench {

namespace {

// The pointers lead into `strings`, which must outlive them unchanged; the closing nullptr ends
// the list as exec requires.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: a session of its own with the terminal as its controlling terminal and its
// standard streams, then the command.
[[noreturn]] void RunChild(const char* terminal_name, char** argv, char** envp) {
  // Must come before TIOCSCTTY, since only a session leader can take a controlling terminal.
  setsid();
  const int terminal = open(terminal_name, O_RDWR);
  if (terminal < 0) _exit(126);
  ioctl(terminal, TIOCSCTTY, 0);
  for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
  // If open itself returned 0, 1 or 2, closing it would take away a standard stream.
  if (terminal > 2) close(terminal);
  execvpe(argv[0], argv, envp);
  _exit(127);
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& command,
                       const std::vector<std::string>& environment, int columns, int rows,
                       terminal_model::Behaviour behaviour)
    : screen_(columns, rows, behaviour) {
  // O_CLOEXEC keeps the master out of the command, which would otherwise hold its own terminal
  // open after close(master_).
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  // Rows come first in winsize. Set before the fork, so the program finds the right size at its
  // first query.
  const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
  const std::string terminal_name = ptsname(master_);
  std::vector<char*> argv = Pointers(command);
  std::vector<char*> envp = Pointers(environment);
  started_ = last_output_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) RunChild(terminal_name.c_str(), argv.data(), envp.data());
}

PtySession::~PtySession() {
  if (Running()) {
    kill(pid_, SIGTERM);
    // Read on so that a program giving the terminal back is never stuck writing.
    for (int i = 0; i < 50 && Running(); ++i) ReadSome(10);
    // The loop above gave the program at most 50 waits of 10 ms, about half a second, to end by
    // itself.
    if (Running()) kill(pid_, SIGKILL);
  }
  if (!ended_) waitpid(pid_, nullptr, 0);
  close(master_);
}

bool PtySession::Running() {
  if (ended_) return false;
  // With WNOHANG waitpid returns 0 while the child runs and its pid once, when it has ended.
  ended_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
  return !ended_;
}

void PtySession::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Returns whether output came.
bool PtySession::ReadSome(int timeout_ms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0 || !(fd.revents & POLLIN)) {
    // A terminal whose program has ended reports a hang-up at once: wait out the time anyway.
    if (fd.revents & (POLLHUP | POLLERR)) {
      // Without this sleep WaitUntilSettled and ReadFor would spin on poll until their time is up.
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    }
    return false;
  }
  char buffer[65536];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  last_output_ = Clock::now();
  bytes_read_ += static_cast<size_t>(got);
  screen_.Feed({buffer, static_cast<size_t>(got)});
  output_.append(buffer, static_cast<size_t>(got));
  const std::string replies = screen_.TakeReplies();
  if (!replies.empty()) Write(replies);
  return true;
}

std::string PtySession::TakeOutput() {
  std::string output;
  output.swap(output_);
  return output;
}

bool PtySession::WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                                  const std::function<bool(const terminal_model::Screen&)>& ready) {
  const auto give_up = Clock::now() + limit;
  auto quiet_since = Clock::now();
  for (;;) {
    const auto now = Clock::now();
    if (now >= give_up) return false;
    if (now - quiet_since >= quiet && ready(screen_)) return true;
    // The wait ends at whichever comes first, the limit or the end of the quiet time. Once it has
    // been quiet long enough but `ready` does not hold, this is zero or less, and the floor of 1
    // ms below makes the loop ask `ready` again about every millisecond.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::min(give_up, quiet_since + quiet) - now);
    if (ReadSome(static_cast<int>(std::max<int64_t>(left.count(), 1)))) quiet_since = Clock::now();
  }
}

void PtySession::ReadFor(std::chrono::milliseconds duration) {
  const auto until = Clock::now() + duration;
  for (auto now = Clock::now(); now < until; now = Clock::now()) {
    // The cast rounds down, so the last 0.4 ms would become a wait of 0 and a busy loop; the added
    // 1 prevents that.
    ReadSome(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1));
  }
}

}  // namespace pty_bench
