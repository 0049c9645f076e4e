/*
 * Runs a program with its standard output on a pipe and collects what it writes before a deadline.
 * The constructor sets the deadline and spawns the child; Output drains the pipe, reaps the child
 * and gives the text only for exit status 0. The destructor kills and reaps a child that Output
 * has not taken. `child_` carries the state between them: while it is not negative, the object
 * owns both a process to reap and an open pipe end.
 */
#include "host/terminal/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace host {

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(1);

// Reads the pipe until the program closes it or the time is up.
bool ReadAll(int fd, std::chrono::steady_clock::time_point give_up, std::string& out) {
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    // The time left is worked out afresh each round, so a program that keeps writing a little at a
    // time cannot extend the deadline.
    if (left.count() <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the output, once no write end is open; a negative result is a read error.
    if (got <= 0) return got == 0;
    out.append(buffer, static_cast<size_t>(got));
  }
}

int WaitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

CommandRun::CommandRun(const std::vector<std::string>& arguments)
    : give_up_(std::chrono::steady_clock::now() + kTimeLimit) {
  int pipe_fds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy made by dup2 below
  // lacks the flag and stays open as its standard output.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which outlives the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The program holds termination requests back while it runs; the command starts without that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's own write end has to go, or reading would never reach the end of the output.
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    return;
  }
  child_ = child;
  pipe_fd_ = pipe_fds[0];
}

CommandRun::~CommandRun() {
  if (child_ < 0) return;
  // Killed before the wait, which would otherwise last as long as the program chose to run.
  kill(child_, SIGKILL);
  close(pipe_fd_);
  WaitForChild(child_);
}

std::optional<std::string> CommandRun::Output() {
  if (child_ < 0) return std::nullopt;
  std::string out;
  const bool finished = ReadAll(pipe_fd_, give_up_, out);
  if (!finished) kill(child_, SIGKILL);
  close(pipe_fd_);
  const int status = WaitForChild(child_);
  // Tells the destructor that the process and the pipe are already dealt with.
  child_ = -1;
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments) {
  return CommandRun(arguments).Output();
}

}  // namespace host
