#pragma once

#include <chrono>

#include "host/process/process_host.h"

namespace host {

// The host of a process that has no terminal to show its screen in: standard input or output
// is not a terminal, text piped in finds no controlling terminal to take keys from, or the
// terminal's type says it cannot show a full screen. A real clock and
// no display. The program may still print to standard output and end (its usage text, for
// instance), and waits on the clock take their time; the first time it waits for input the
// process ends through the exit chain with a one-line message on standard error and exit
// code 1.
class DetachedHost final : public ProcessHost {
 public:
  static constexpr const char* kNoTerminal =
      "viewer: standard input and output must be a terminal\n";
  static constexpr const char* kNoControllingTerminal =
      "viewer: standard input is not a terminal, and there is no terminal for keys\n";
  static constexpr const char* kDumbTerminal =
      "viewer: the terminal type (TERM) is unset or dumb; a full-screen program cannot run\n";

  explicit DetachedHost(const char* message = kNoTerminal) : message_(message) {}

  void Attach(pc::InputSink& input, const pc::DisplaySource& display) override;
  Duration Now() override;
  void WaitForInput(std::optional<Duration> deadline, WaitKind kind) override;
  bool ShowsRedefinedGlyphs() const override { return false; }

 private:
  const char* message_;  // a string constant
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace host
