#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "host/terminal/frame.h"
#include "host/terminal/reply_drain.h"
#include "host/terminal/stock_font.h"
#include "machine/host_wait.h"
#include "runtime/runtime.h"

namespace host {

namespace {

// Alternate screen; no automatic wrap, so that writing the last cell of the screen never
// scrolls it; mouse button-event tracking reported in SGR form; focus reports; bracketed
// paste; Alt and Meta with a key sent as Esc and the key (xterm sends them as eight-bit
// characters otherwise), with xterm's settings of these two saved first. The modes go in as few
// DECSET and DECRST sequences as they can, each with several parameters. Then the kitty keyboard
// protocol's query with a primary device-attributes query behind it: every terminal answers the
// second, so an answer to it with none to the first before it says the protocol is not there.
constexpr std::string_view kTakeSequence =
    "\x1b[?1049;1002;1006;1004;2004h\x1b[?7l\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr std::string_view kKeyboardQuery = "\x1b[?u\x1b[c";
// Every write of queries ends with a primary device-attributes query: terminals answer in order,
// so its answer says that every answer before it has come too. Answers still on their way when
// the terminal is given back are waited for, this long at most, and dropped, so that they never
// land on the shell's command line.
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
constexpr auto kAnswerPatience = std::chrono::milliseconds(300);
// DECRQM for DECLRMM: whether the terminal takes left and right margins, which let a scroll
// leave the columns beside a window alone. Not asked of the Linux console, which would print
// the query's last byte. On a positive answer the painter may use them, and sets them with its
// first scroll that does; they are reset at the give-back.
constexpr std::string_view kSideMarginsQuery = "\x1b[?69$p";
constexpr int kSideMarginsMode = 69;
constexpr std::string_view kSideMarginsOff = "\x1b[?69l";
// The painter leaves the scroll region (DECSTBM) of its last scroll set while it runs.
constexpr std::string_view kWholeScreenRegion = "\x1b[r";
// Kitty keyboard flags: disambiguate (1), event types (2), alternate keys (4), all keys as
// escape codes (8), associated text (16); pushed on the terminal's stack and popped at the
// give-back.
constexpr std::string_view kKittyPush = "\x1b[>31u";
// Asked again after the push: a terminal may take fewer flags than pushed, and releases are
// expected only once it says it reports event types (flag 2).
constexpr std::string_view kKittyFlagsQuery = "\x1b[?u";
constexpr int kKittyEventTypes = 2;
constexpr std::string_view kKittyPop = "\x1b[<u";
// It first ends a synchronised update that a signal may have cut short, so that the terminal
// does not go on holding back what it shows.
constexpr std::string_view kGiveBackSequence =
    "\x1b[?2026l\x1b[?1036;1039r\x1b[?2004l\x1b[?1004l\x1b[?1006l\x1b[?1002l"
    "\x1b[?7h\x1b[0m\x1b[?25h\x1b[?1049l";
// The Linux console has none of the modes above but automatic wrap, nor the keyboard protocol;
// it is sent only what it knows.
constexpr std::string_view kLinuxTakeSequence = "\x1b[?7l";
constexpr std::string_view kLinuxGiveBackSequence = "\x1b[?7h\x1b[0m\x1b[?25h";
// The terminal's own cursor shape back, in the form the painter set it.
constexpr std::string_view kDefaultCursorShape = "\x1b[0 q";
constexpr std::string_view kLinuxDefaultCursorShape = "\x1b[?0c";

constexpr size_t kReadChunk = 4096;

// Ctrl+Z suspends the program to the shell, as it does other full-screen programs; the PC never
// sees it. In raw mode the terminal sends it as a key (a control byte, or a kitty key report),
// not as a signal, so the host acts on it itself.
bool IsSuspendKey(const InputEvent& event) {
  const auto* key = std::get_if<KeyEvent>(&event);
  return key != nullptr && key->key == Key::kCharacter && key->modifiers == modifier::kCtrl &&
         (key->character == U'z' || key->character == U'Z') && key->action == KeyAction::kPress;
}

// Ctrl+C and Ctrl+Break, which break into a program that waits on a file.
bool IsInterruptKey(const InputEvent& event) {
  const auto* key = std::get_if<KeyEvent>(&event);
  if (key == nullptr || key->action != KeyAction::kPress ||
      (key->modifiers & modifier::kCtrl) == 0) {
    return false;
  }
  return key->key == Key::kPause ||
         (key->key == Key::kCharacter && (key->character == U'c' || key->character == U'C'));
}

TerminalDevice::Size MachineSizeFor(std::optional<TerminalDevice::Size> terminal) {
  TerminalDevice::Size size = terminal.value_or(TerminalDevice::Size{80, 25});
  size.columns = std::min(size.columns, pc::DisplaySource::kMaxColumns);
  size.rows = std::min(size.rows, pc::DisplaySource::MaxRows(size.columns));
  return size;
}

// poll() that lets termination requests in only while it waits, so that the exit chain they
// start never interrupts the program half way through something.
int WaitForReady(pollfd (&fds)[2], int timeout_ms) {
  if (timeout_ms < 0) return pc::PollTakingTermination(std::span(fds), nullptr);
  const timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1'000'000L};
  return pc::PollTakingTermination(std::span(fds), &timeout);
}

}  // namespace

TerminalHost::TerminalHost(int input_fd, int output_fd, TerminalTraits traits)
    : device_(input_fd, output_fd),
      traits_(std::move(traits)),
      terminal_size_(device_.size()),
      machine_size_(MachineSizeFor(terminal_size_)),
      startup_screen_(traits_, machine_size_.columns, machine_size_.rows),
      painter_(traits_.linux_console ? ScreenPainter::CursorShapes::kLinuxConsole
                                     : ScreenPainter::CursorShapes::kDecscusr,
               traits_.moved_in_cells_take_pen ? ScreenPainter::MovedInCells::kPenBackground
                                               : ScreenPainter::MovedInCells::kUnknown) {}

TerminalHost::~TerminalHost() {
  GiveBack();
  if (display_ != nullptr) pc::SetHostGiveBack(nullptr);
}

void TerminalHost::Attach(pc::InputSink& input, const pc::DisplaySource& display) {
  sink_ = &input;
  display_ = &display;
  input_.emplace(input, display);
  input.PowerOn(machine_size_.columns, machine_size_.rows, traits_.monochrome());
  if (const auto screen = startup_screen_.Take()) LoadStartupScreen(input, display, *screen);
  pc::SetHostGiveBack([this] { GiveBack(); });
}

TerminalHost::Duration TerminalHost::Now() {
  return Elapsed();
}

TerminalHost::Duration TerminalHost::Elapsed() const {
  return std::chrono::duration_cast<Duration>(Clock::now() - start_);
}

// The run-time's handlers hold termination requests back from the whole run but the host's
// waits, so the handler that gives the terminal back never runs in the middle of taking it or of
// an escape sequence: no signal needs blocking around the writes here.
bool TerminalHost::Take() {
  pc::InstallProcessEndHandlers();
  if (!signals_) signals_.emplace();
  if (const std::error_code error = device_.EnterRawMode()) EndWithoutRawMode(error);
  if (traits_.linux_console) {
    device_.Write(kLinuxTakeSequence);
  } else {
    // One write, so that the terminal has the queries at once.
    std::string take(kTakeSequence);
    take += kSideMarginsQuery;
    if (kitty_keyboard_) {
      take += kKittyPush;
      take += kDeviceAttributesQuery;
    } else {
      take += kKeyboardQuery;
    }
    device_.Write(take);
    ++answers_awaited_;
  }
  taken_ = true;
  return FollowTerminalSize();
}

// Without raw mode keys would be echoed and held until Enter, so the program cannot run in the
// terminal: it ends before anything of the take-over reaches the terminal.
void TerminalHost::EndWithoutRawMode(const std::error_code& error) {
  const std::string message =
      "viewer: the terminal cannot be switched to raw mode: " + error.message() + "\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message.data(), message.size());
  pc::Halt(1);
}

// Runs from the run-time's end of process too, possibly inside a signal handler, like the exit
// procedures before it: apart from the Linux console's last picture it only writes fixed
// sequences, reads and drops the answers still on their way, and sets the line mode back.
void TerminalHost::GiveBack() {
  if (!taken_) return;
  taken_ = false;
  if (kitty_keyboard_) device_.Write(kKittyPop);
  device_.Write(kWholeScreenRegion);
  // The Linux console has no alternate screen: what it shows afterwards is the machine's last
  // picture, so the screen the program put back at its end is presented, with the cursor where
  // the program left it. The scroll region is reset first, since resetting it homes the cursor.
  if (traits_.linux_console) {
    painter_.Forget();
    Present();
  }
  if (painter_.side_margins_set()) device_.Write(kSideMarginsOff);
  painter_.SetSideMargins(SideMargins::kNone);
  if (traits_.linux_console) {
    device_.Write(kLinuxDefaultCursorShape);
    device_.Write(kLinuxGiveBackSequence);
  } else {
    device_.Write(kDefaultCursorShape);
    device_.Write(kGiveBackSequence);
  }
  DropUntilAnswered(device_.input_fd(), answers_awaited_, kAnswerPatience);
  answers_awaited_ = 0;
  device_.RestoreMode();
}

bool TerminalHost::Suspend() {
  input_->ReleaseEverything();
  GiveBack();
  signals_->StopProcess();
  return Take();
}

bool TerminalHost::FollowTerminalSize() {
  terminal_size_ = device_.size();
  const TerminalDevice::Size size = MachineSizeFor(terminal_size_);
  painter_.Forget();
  presented_changes_.reset();
  if (size.columns == machine_size_.columns && size.rows == machine_size_.rows) return false;
  machine_size_ = size;
  sink_->FollowHostSize(size.columns, size.rows);
  return true;
}

bool TerminalHost::HandleSignals() {
  const HostSignals::Arrived arrived = signals_->Take();
  bool resized = arrived.stop_requested && Suspend();
  if (arrived.resized || arrived.continued) resized |= FollowTerminalSize();
  return resized;
}

void TerminalHost::PresentIfDue() {
  if (presented_changes_ == display_->change_count()) return;
  const Duration now = Now();
  if (last_present_ && now < *last_present_ + kRefreshInterval) {
    present_due_ = *last_present_ + kRefreshInterval;
    return;
  }
  Present();
}

void TerminalHost::Present() {
  const pc::DisplaySource& display = *display_;
  presented_changes_ = display.change_count();
  last_present_ = Now();
  present_due_.reset();
  const Frame& frame = frame_reader_.Read(
      display, display.glyph_renderings(), StockFont(display.geometry().character_height),
      traits_.colour_depth, traits_.draws_legacy_symbols, traits_.charset);
  const auto terminal = terminal_size_.value_or(machine_size_);
  painter_.SetTerminalSize(terminal.columns, terminal.rows);
  // The frame goes to the painter as the reader holds it, copied only where it must be cut.
  const bool fits = FitsTerminal(frame, terminal.columns, terminal.rows);
  const Frame cropped = fits ? Frame{} : CroppedFrame(frame, terminal.columns, terminal.rows);
  const Frame& shown = fits ? frame : cropped;
  if (screen_dump_) screen_dump_->Write(shown);
  // Unblocked, as every write of the host is (see Take): in the give-back itself, where
  // termination requests are let in, the run-time ignores a further one.
  device_.Write(painter_.Paint(shown));
}

bool TerminalHost::DeliverAll(const std::vector<InputEvent>& events) {
  bool resized = false;
  for (const InputEvent& event : events) {
    if (IsSuspendKey(event)) {
      resized |= Suspend();
      continue;
    }
    if (const auto* reply = std::get_if<ReplyEvent>(&event);
        reply && reply->kind == ReplyEvent::Kind::kKeyboardFlags) {
      if (kitty_keyboard_) {
        input_->SetReleasesReported((reply->value & kKittyEventTypes) != 0);
      } else {
        kitty_keyboard_ = true;
        device_.Write(kKittyPush);
        device_.Write(kKittyFlagsQuery);
        device_.Write(kDeviceAttributesQuery);
        ++answers_awaited_;
      }
      continue;
    }
    if (const auto* reply = std::get_if<ReplyEvent>(&event);
        reply && reply->kind == ReplyEvent::Kind::kDeviceAttributes) {
      if (answers_awaited_ > 0) --answers_awaited_;
      continue;
    }
    if (const auto* reply = std::get_if<ReplyEvent>(&event);
        reply && reply->kind == ReplyEvent::Kind::kModeReport) {
      TakeModeReport(*reply);
      continue;
    }
    input_->Queue(event);
  }
  return input_->DeliverQueued() || resized;
}

// A mode set, reset or set for good (1, 2, 3) is one the terminal has; 0 is one it does not
// know, 4 one it has fixed off.
void TerminalHost::TakeModeReport(const ReplyEvent& report) {
  if (report.mode != kSideMarginsMode || report.value < 1 || report.value > 3 || !taken_) return;
  painter_.SetSideMargins(SideMargins::kAvailable);
}

bool TerminalHost::ReadInput() {
  return DeliverAll(ReadEvents());
}

bool TerminalHost::TakeInputAtTimeout() {
  return DeliverAll(EventsAtTimeout());
}

// Reads what the terminal sent. End of file or an error other than an interruption means the
// terminal is gone: the program ends through its exit chain.
std::vector<InputEvent> TerminalHost::ReadEvents() {
  char buffer[kReadChunk];
  const ssize_t got = read(device_.input_fd(), buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return {};
  if (got <= 0) pc::Halt(0);
  return decoder_.Decode(std::string_view(buffer, static_cast<size_t>(got)), Now());
}

// The decoder's timeout passed. Bytes may have come meanwhile, while the program ran: they are
// read first, and only if none are there are the bytes held taken as they stand.
std::vector<InputEvent> TerminalHost::EventsAtTimeout() {
  pollfd fd{device_.input_fd(), POLLIN, 0};
  if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) return ReadEvents();
  return decoder_.TimeOut();
}

void TerminalHost::KeepForAfterTheRead(std::vector<InputEvent> events) {
  for (InputEvent& event : events) {
    if (IsInterruptKey(event)) RaiseInterrupt();
    kept_.push_back(std::move(event));
  }
}

int TerminalHost::PollTimeout(std::optional<Duration> deadline) const {
  std::optional<Duration> wake = deadline;
  for (const auto& due : {present_due_, decoder_.timeout_due()}) {
    if (due && (!wake || *due < *wake)) wake = due;
  }
  if (!wake) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - Elapsed());
  return static_cast<int>(std::clamp<int64_t>(left.count(), 0, 60'000));
}

void TerminalHost::WaitForInput(std::optional<Duration> deadline, WaitKind kind) {
  // A new screen size found as the terminal is taken is news for the program, as input is.
  if (!taken_ && Take()) return;
  if (sink_->HasPendingScanCodes()) return;
  if (!kept_.empty() && DeliverAll(std::exchange(kept_, {}))) return;
  if (input_->DeliverQueued()) return;
  for (;;) {
    // A new screen size is news for the program, as input is: it wakes the wait.
    if (HandleSignals()) return;
    // A screen in the middle of a change of mode or shapes, or on its way out of the program,
    // is not worth a frame: the next wait of another kind finds the change still due.
    if (kind == WaitKind::kRetracePoll) {
      present_due_.reset();
    } else {
      PresentIfDue();
    }
    const Duration now = Now();
    const auto escape_due = decoder_.timeout_due();
    if (escape_due && now >= *escape_due && TakeInputAtTimeout()) return;
    if (deadline && now >= *deadline) return;
    pollfd fds[2] = {{device_.input_fd(), POLLIN, 0}, {signals_->wake_fd(), POLLIN, 0}};
    const int ready = WaitForReady(fds, PollTimeout(deadline));
    if (ready < 0 && errno != EINTR) pc::Halt(0);
    if (ready <= 0) continue;
    if (fds[1].revents & POLLIN) signals_->EmptyWakePipe();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && ReadInput()) return;
  }
}

// The file's readiness and the terminal's input are waited for together, with termination
// requests let in. A file on disk is ready at once, so it is left out of the poll (a negative
// descriptor is passed over) and the terminal only looked at: the wait costs one ppoll that
// does not wait. Signals of the host's own (a change of size, a stop, a continue) are left for
// the next wait for input, which finds them noted.
void TerminalHost::WaitForFile(int fd, FileKind kind) {
  if (!taken_) return HostLink::WaitForFile(fd, kind);
  const bool on_disk = kind == FileKind::kOnDisk;
  for (;;) {
    PresentIfDue();
    const auto due = decoder_.timeout_due();
    if (due && Now() >= *due) KeepForAfterTheRead(EventsAtTimeout());
    pollfd fds[2] = {{on_disk ? -1 : fd, POLLIN, 0}, {device_.input_fd(), POLLIN, 0}};
    const int ready = WaitForReady(fds, on_disk ? 0 : PollTimeout(std::nullopt));
    if (ready < 0 && errno != EINTR) pc::Halt(0);
    if (ready > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      KeepForAfterTheRead(ReadEvents());
    }
    if (on_disk || fds[0].revents != 0) return;
  }
}

}  // namespace host
