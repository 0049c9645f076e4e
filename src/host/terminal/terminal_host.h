#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <system_error>

#include "host/process/process_host.h"
#include "host/terminal/frame_reader.h"
#include "host/terminal/host_signals.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/machine_input.h"
#include "host/terminal/screen_dump.h"
#include "host/terminal/screen_painter.h"
#include "host/terminal/startup_screen.h"
#include "host/terminal/terminal_device.h"
#include "host/terminal/terminal_traits.h"

namespace host {

// Shows the machine in the terminal the process runs in and feeds the terminal's keyboard and
// mouse into it.
//
// At construction the host learns the terminal's size, which decides the machine's text mode,
// and starts reading what the terminal shows where it can (reading changes nothing), which runs
// while the machine is built; Attach waits for the read and powers the machine's video BIOS on in
// that mode with that screen in its text memory.
//
// The terminal is left untouched until the machine is first used for display or input (the
// first wait), so a program that only prints to standard output and ends never changes it.
// Then the host takes it: raw mode, the alternate screen, mouse reporting (SGR, button-event
// tracking), focus reports, bracketed paste, a query for left and right margins (DECRQM), and
// the kitty keyboard protocol's query with a device-attributes query behind it, whose answers
// are taken as they arrive; a terminal that
// cannot be switched to raw mode gets none of these, and the program ends with a message and
// exit code 1. It gives the
// terminal back on every way out: its destructor, the run-time's end of process (after the
// exit procedures, before the error report), and SIGTSTP or Ctrl+Z, which stop the process
// (it takes the terminal again on SIGCONT and redraws).
//
// While the machine waits for a file or pipe it reads, once the terminal is taken, the host goes
// on reading the terminal and presenting the screen: Ctrl+C or Ctrl+Break ends the program as
// SIGINT does, and everything else it reads (keys, the mouse, focus, replies), together with a
// change of size, a stop or a continue, waits for the program to be back from the read.
class TerminalHost final : public ProcessHost {
 public:
  TerminalHost(int input_fd, int output_fd, TerminalTraits traits);
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void Attach(pc::InputSink& input, const pc::DisplaySource& display) override;

  // HostLink
  Duration Now() override;
  void WaitForInput(std::optional<Duration> deadline, WaitKind kind) override;
  void WaitForFile(int fd, FileKind kind) override;
  bool ShowsRedefinedGlyphs() const override { return traits_.shows_redefined_glyphs; }

  // The longest a lone Esc waits for the rest of a sequence before it counts as the Esc key.
  static constexpr auto kEscapeTimeout = InputDecoder::kEscapeTimeout;
  // The display's refresh: frames are presented at most this often.
  static constexpr auto kRefreshInterval = std::chrono::microseconds(16'667);

 private:
  using Clock = std::chrono::steady_clock;

  Duration Elapsed() const;
  // These return whether the machine's screen changed size on the way.
  bool Take();
  bool Suspend();
  bool FollowTerminalSize();
  bool HandleSignals();
  [[noreturn]] static void EndWithoutRawMode(const std::error_code& error);
  void GiveBack();
  void PresentIfDue();
  void Present();
  bool ReadInput();
  bool TakeInputAtTimeout();
  std::vector<InputEvent> ReadEvents();
  std::vector<InputEvent> EventsAtTimeout();
  void KeepForAfterTheRead(std::vector<InputEvent> events);
  bool DeliverAll(const std::vector<InputEvent>& events);
  void TakeModeReport(const ReplyEvent& report);
  int PollTimeout(std::optional<Duration> deadline) const;

  TerminalDevice device_;
  TerminalTraits traits_;
  // The terminal's size as last asked: at the start, at each take and after each SIGWINCH or
  // SIGCONT, the only times it can have changed unnoticed.
  std::optional<TerminalDevice::Size> terminal_size_;
  TerminalDevice::Size machine_size_;
  StartupScreenRead startup_screen_;  // under way from construction to Attach
  Clock::time_point start_ = Clock::now();

  // Not owned: what the attached machine is fed through and shows; nil before Attach.
  pc::InputSink* sink_ = nullptr;
  const pc::DisplaySource* display_ = nullptr;
  std::optional<MachineInput> input_;
  std::optional<HostSignals> signals_;
  FrameReader frame_reader_;
  ScreenPainter painter_;
  std::optional<ScreenDump> screen_dump_ = ScreenDump::FromEnvironment();
  volatile bool taken_ = false;  // read by the give-back, which may run in a signal handler
  bool kitty_keyboard_ = false;
  // Device-attributes queries sent whose answers have not come yet; read by the give-back.
  int answers_awaited_ = 0;

  InputDecoder decoder_;
  // What the terminal sent while the machine waited for a file, for the program once it is back
  // from the read: the machine takes no input in the middle of a DOS call.
  std::vector<InputEvent> kept_;
  std::optional<uint64_t> presented_changes_;
  std::optional<Duration> last_present_;
  std::optional<Duration> present_due_;
};

}  // namespace host
