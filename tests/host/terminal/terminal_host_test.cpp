#include "host/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <thread>

#include "machine/machine.h"
#include "machine/pc.h"
#include "terminal_model.h"

namespace {

using namespace std::chrono_literals;
using Kind = pc::HostLink::WaitKind;

// A terminal host on a pseudo-terminal; the test plays the terminal at the other end.
class TerminalHostOnAPty : public testing::Test {
 protected:
  TerminalHostOnAPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    host::TerminalTraits traits;
    traits.shows_redefined_glyphs = true;
    Start(traits);
  }
  void Start(const host::TerminalTraits& traits) {
    machine_.reset();
    host_.reset();
    host_.emplace(terminal_, terminal_, traits);
    machine_.emplace(*host_);
    host_->Attach(machine_->input(), machine_->display());
  }
  ~TerminalHostOnAPty() override {
    machine_.reset();
    host_.reset();
    close(terminal_);
    close(master_);
  }

  // Everything the host wrote that arrives within `patience`.
  std::string Written(std::chrono::milliseconds patience = 100ms) {
    std::string out;
    char buffer[4096];
    pollfd fd{master_, POLLIN, 0};
    while (poll(&fd, 1, static_cast<int>(patience.count())) > 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      out.append(buffer, static_cast<size_t>(got));
      patience = 20ms;
    }
    return out;
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool Canonical() {
    termios settings{};
    tcgetattr(terminal_, &settings);
    return (settings.c_lflag & ICANON) != 0;
  }
  void Wait(std::chrono::milliseconds at_most) {
    host_->WaitForInput(host_->Now() + at_most, Kind::kIdle);
  }
  // The next key in the BIOS keyboard buffer, or 0 when there is none.
  uint16_t BiosKey() {
    pc::Registers regs;
    regs.set_ah(0x11);
    pc::Intr(0x16, regs);
    if (regs.zero()) return 0;
    regs.set_ah(0x10);
    pc::Intr(0x16, regs);
    return regs.ax;
  }

  int master_ = -1;
  int terminal_ = -1;
  std::optional<host::TerminalHost> host_;
  std::optional<pc::Machine> machine_;
};

TEST_F(TerminalHostOnAPty, TakesTheTerminalOnlyAtTheFirstWaitAndGivesItBackAtTheEnd) {
  EXPECT_EQ(Written(30ms), "") << "a program that only prints leaves the terminal alone";
  EXPECT_TRUE(Canonical());

  Wait(0ms);
  const std::string taken = Written();
  EXPECT_TRUE(taken.starts_with("\x1b[?1049;")) << "alternate screen first";
  for (const char* part : {";1002;1006;1004;2004h", "\x1b[?7l", "\x1b[?1036;1039s\x1b[?1036;1039h",
                           "\x1b[?u\x1b[c", "\x1b[2J"}) {
    EXPECT_NE(taken.find(part), std::string::npos) << part;
  }
  EXPECT_FALSE(Canonical());

  host_.reset();
  const std::string given_back = Written();
  EXPECT_NE(given_back.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(given_back.find("\x1b[?1002l"), std::string::npos);
  EXPECT_NE(given_back.find("\x1b[?1036;1039r"), std::string::npos) << "Alt and Meta restored";
  EXPECT_EQ(given_back.find("\x1b[<u"), std::string::npos) << "no kitty flags were pushed";
  EXPECT_TRUE(Canonical());
}

// A terminal's own output processing turned line feeds into a return and a line feed where the
// output went to another terminal than the one the keys come from, whose settings raw mode had
// left alone. The give-back leaves both terminals as they were.
TEST_F(TerminalHostOnAPty, AnOutputTerminalOfItsOwnIsSentTheBytesUnchanged) {
  const int output_master = posix_openpt(O_RDWR | O_NOCTTY);
  grantpt(output_master);
  unlockpt(output_master);
  const int output = open(ptsname(output_master), O_RDWR | O_NOCTTY);
  const auto settings = [](int fd) {
    termios found{};
    tcgetattr(fd, &found);
    return std::array<tcflag_t, 4>{found.c_iflag, found.c_oflag, found.c_cflag, found.c_lflag};
  };
  const auto output_before = settings(output);
  const auto input_before = settings(terminal_);
  ASSERT_NE(output_before[1] & OPOST, 0u);
  machine_.reset();
  host_.reset();
  host_.emplace(terminal_, output, host::TerminalTraits{});
  machine_.emplace(*host_);
  host_->Attach(machine_->input(), machine_->display());
  Wait(0ms);
  EXPECT_EQ(settings(output)[1] & OPOST, 0u) << "while the terminal is taken";
  machine_.reset();
  host_.reset();
  EXPECT_EQ(settings(output), output_before) << "the output after the give-back";
  EXPECT_EQ(settings(terminal_), input_before) << "the input after the give-back";
  close(output);
  close(output_master);
}

TEST(TerminalHostDeathTest, AnInputThatCannotBeRawEndsTheProgramBeforeTheTakeOver) {
  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  close(input[1]);  // so that a host that went on would meet the end of its input and stop
  EXPECT_EXIT(
      {
        host::TerminalHost host(input[0], output[1], host::TerminalTraits{});
        pc::Machine machine(host);
        host.Attach(machine.input(), machine.display());
        host.WaitForInput(std::nullopt, Kind::kIdle);
      },
      testing::ExitedWithCode(1), "^viewer: the terminal cannot be switched to raw mode: .+\n$");
  close(output[1]);
  char byte = 0;
  EXPECT_EQ(read(output[0], &byte, 1), 0) << "the take-over reached the terminal";
  close(input[0]);
  close(output[0]);
}

TEST_F(TerminalHostOnAPty, TheLinuxConsoleIsSentOnlyWhatItKnows) {
  host::TerminalTraits traits;
  traits.linux_console = true;
  Start(traits);
  Wait(0ms);
  const std::string taken = Written();
  host_.reset();
  const std::string given_back = Written();
  EXPECT_NE(taken.find("\x1b[?7l"), std::string::npos);
  EXPECT_NE(given_back.find("\x1b[?7h"), std::string::npos);
  EXPECT_NE(given_back.find("\x1b[?25h"), std::string::npos);
  for (const char* unknown : {"\x1b[?1049", "\x1b[?1036", "\x1b[?1002", "\x1b[?1006", "\x1b[?1004",
                              "\x1b[?2004", "\x1b[?u", "\x1b[ q", "\x1b[0 q"}) {
    EXPECT_EQ(taken.find(unknown), std::string::npos) << "taken with " << unknown;
    EXPECT_EQ(given_back.find(unknown), std::string::npos) << "given back with " << unknown;
  }
}

TEST_F(TerminalHostOnAPty, TypedKeysReachTheBiosAsKeyCodes) {
  Wait(0ms);
  Written();
  Type("a\x1b[1;5C");
  const auto before = host_->Now();
  Wait(2000ms);
  EXPECT_LT(host_->Now() - before, 1s) << "input ends the wait";
  EXPECT_EQ(BiosKey(), 0x1E61);
  EXPECT_EQ(BiosKey(), 0x74E0) << "Ctrl+grey Right";

  Type("é");  // not on a US keyboard: typed as Alt with 130 on the keypad
  Wait(2000ms);
  EXPECT_EQ(BiosKey() & 0xFF, 0x82);
}

TEST_F(TerminalHostOnAPty, PastedTextIsTypedAndItsEscapesAreNoKeys) {
  Wait(0ms);
  Written();
  Type("\x1b[200~ab\r\n\x1b[A\x1b[201~");
  Wait(2000ms);
  for (uint16_t expected : {0x1E61, 0x3062, 0x1C0D, 0x1A5B, 0x1E41}) {
    EXPECT_EQ(BiosKey(), expected);
  }
  EXPECT_EQ(BiosKey(), 0) << "one Enter for CR LF, and the pasted ESC [ A is not Up";
}

// Regression: a pause in the middle of a paste once ended it, and the rest became keys.
TEST_F(TerminalHostOnAPty, APausedPasteStaysText) {
  Wait(0ms);
  Written();
  Type("\x1b[200~ab");
  Wait(200ms);
  Type("c\x1b[A\x1b[201~");
  Wait(2000ms);
  for (uint16_t expected : {0x1E61, 0x3062, 0x2E63, 0x1A5B, 0x1E41}) {
    EXPECT_EQ(BiosKey(), expected);
  }
  EXPECT_EQ(BiosKey(), 0) << "the pasted ESC [ A is not Up";
}

TEST_F(TerminalHostOnAPty, LosingTheFocusLetsGoOfHeldKeys) {
  Wait(0ms);
  Type("\x1b[?0u\x1b[?62c");
  Wait(50ms);
  constexpr uint8_t kCtrlDown = 0x04;
  Type("\x1b[57442;5u");
  Wait(500ms);
  EXPECT_EQ(pc::Peek8(pc::bda::kShiftFlags) & kCtrlDown, kCtrlDown);
  Type("\x1b[O");  // the release happens in another window and is never reported
  Wait(500ms);
  EXPECT_EQ(pc::Peek8(pc::bda::kShiftFlags) & kCtrlDown, 0);
}

// The answers to the take's queries may still be on their way when the terminal is given back
// (a program ended or stopped at once): they are read and dropped, whether they are already
// there or come a little later, so that none reaches the shell reading the terminal next.
TEST_F(TerminalHostOnAPty, AnswersStillOnTheirWayAreDroppedAtTheGiveBack) {
  for (const auto delay : {0ms, 50ms}) {
    SCOPED_TRACE(delay.count());
    Start(host::TerminalTraits{});
    Wait(0ms);
    Written();
    const std::string answers = "\x1b[?69;2$y\x1b[?62;22c";
    std::thread terminal([&] {
      std::this_thread::sleep_for(delay);
      Type(answers);
    });
    if (delay == 0ms) terminal.join();
    host_.reset();  // the give-back
    if (terminal.joinable()) terminal.join();
    pollfd fd{terminal_, POLLIN, 0};
    EXPECT_EQ(poll(&fd, 1, 50), 0) << "an answer is left for the next reader";
  }
}

TEST_F(TerminalHostOnAPty, LoneEscIsTheKeyAfterAShortWait) {
  Wait(0ms);
  Written();
  Type("\x1b");
  const auto before = host_->Now();
  Wait(2000ms);
  const auto waited = host_->Now() - before;
  EXPECT_GE(waited, host::TerminalHost::kEscapeTimeout);
  EXPECT_LT(waited, 1s);
  EXPECT_EQ(BiosKey(), 0x011B);
}

// Regression: the Esc timeout was once judged by the clock alone, so a sequence whose rest had
// come while the program was busy was taken apart. What has come is read first.
TEST_F(TerminalHostOnAPty, BytesThatCameWhileTheProgramRanAreReadBeforeTheTimeout) {
  Wait(0ms);
  Written();
  Type("\x1b");
  Wait(20ms);
  std::this_thread::sleep_for(100ms);  // the program runs; the rest of the sequence comes
  Type("[A");
  Wait(2000ms);
  EXPECT_EQ(BiosKey(), 0x48E0) << "grey Up";
  EXPECT_EQ(BiosKey(), 0);
}

TEST_F(TerminalHostOnAPty, KittyAnswerSwitchesThePressAndReleaseProtocolOn) {
  Wait(0ms);
  Written();
  Type("\x1b[?0u\x1b[?62;22c");
  Wait(50ms);
  EXPECT_NE(Written().find("\x1b[>31u\x1b[?u"), std::string::npos) << "flags pushed, then asked";
  Type("\x1b[?31u");  // the flags in force: event types among them
  Wait(50ms);
  // A lone Alt tap arrives as press and release, as a PC keyboard sends it.
  constexpr uint8_t kAltDown = 0x08;
  Type("\x1b[57443;3u");
  Wait(500ms);
  EXPECT_EQ(pc::Peek8(pc::bda::kShiftFlags) & kAltDown, kAltDown) << "Alt held";
  Type("\x1b[57443;1:3u");
  Wait(500ms);
  EXPECT_EQ(pc::Peek8(pc::bda::kShiftFlags) & kAltDown, 0) << "Alt let go";
  host_.reset();
  EXPECT_NE(Written().find("\x1b[<u"), std::string::npos) << "flags popped at the give-back";
}

// A terminal that takes the protocol but not its event types reports no releases: keys are
// then typed whole, and none stays held.
TEST_F(TerminalHostOnAPty, WithoutEventTypesKeysAreTypedWhole) {
  Wait(0ms);
  Type("\x1b[?0u\x1b[?62;22c");
  Wait(50ms);
  Type("\x1b[?1u");  // only the disambiguation flag took
  Wait(50ms);
  Written();
  Type("\x1b[97u");  // 'a', pressed; no release will come
  Wait(500ms);
  EXPECT_EQ(BiosKey(), 0x1E61);
  constexpr uint8_t kAnyShift = 0x0F;
  EXPECT_EQ(pc::Peek8(pc::bda::kShiftFlags) & kAnyShift, 0);
  Type("\x1b[97;5u");  // Ctrl+a
  Wait(500ms);
  EXPECT_EQ(BiosKey(), 0x1E01);
  EXPECT_EQ(pc::Peek8(pc::bda::kShiftFlags) & kAnyShift, 0) << "Ctrl let go after the key";
}

TEST_F(TerminalHostOnAPty, DeviceAttributesAloneLeaveTheProtocolOff) {
  Wait(0ms);
  Written();
  Type("\x1b[?62;22c");
  Wait(50ms);
  EXPECT_EQ(Written().find("\x1b[>"), std::string::npos);
  EXPECT_EQ(BiosKey(), 0) << "the answer is no key";
}

TEST_F(TerminalHostOnAPty, ShowsAChangeWithinARefreshOfGoingIdle) {
  Wait(0ms);
  Written();
  pc::Poke8({0xB800, 0}, 'Z');
  pc::Poke8({0xB800, 1}, 0x1E);
  Wait(40ms);
  const std::string out = Written(30ms);
  EXPECT_NE(out.find("Z"), std::string::npos) << out;
  Wait(30ms);
  EXPECT_EQ(Written(30ms), "") << "nothing more while nothing changes";
}

// Rows 1 to 20 of a window whose interior (columns 10 to 40) shows lines `first` on, over rows
// that differ beside it, so that only a scroll inside left and right margins moves it.
void DrawWindowFrom(int first) {
  for (int row = 1; row <= 20; ++row) {
    for (int column = 0; column < 50; ++column) {
      const bool inside = column >= 10 && column <= 40;
      const int letter = inside ? (first + row) * 7 + column : row * 3 + column;
      const auto offset = static_cast<uint16_t>(2 * (row * 80 + column));
      pc::Poke16({0xB800, offset}, static_cast<uint16_t>(0x1700 | ('a' + letter % 26)));
    }
  }
}

// The Linux console keeps the last picture after the give-back, with the shell going on below
// the program's output: the cursor stays where the program put it, though the painter's last
// scroll left a scroll region to reset, and resetting it homes the cursor.
TEST_F(TerminalHostOnAPty, TheLinuxConsoleIsGivenBackWithTheCursorWhereTheProgramLeftIt) {
  host::TerminalTraits traits;
  traits.linux_console = true;
  Start(traits);
  terminal_model::Screen screen(80, 25);
  const auto draw_lines_from = [](int first) {
    for (int cell = 0; cell < 80 * 25; ++cell) {
      const int letter = (first + cell / 80) * 5 + cell % 80;
      pc::Poke16({0xB800, static_cast<uint16_t>(2 * cell)},
                 static_cast<uint16_t>(0x0700 | ('a' + letter % 26)));
    }
  };
  draw_lines_from(0);
  Wait(0ms);
  screen.Feed(Written());
  draw_lines_from(1);
  Wait(50ms);
  const std::string scrolled = Written();
  EXPECT_NE(scrolled.find("\x1b"
                          "D"),
            std::string::npos)
      << "the lines are scrolled";
  screen.Feed(scrolled);
  pc::Registers regs;
  regs.set_ah(0x02);
  regs.dx = 0x0900;  // row 9, column 0
  pc::Intr(0x10, regs);
  host_.reset();
  screen.Feed(Written());
  EXPECT_EQ(screen.cursor_row(), 9);
  EXPECT_EQ(screen.cursor_column(), 0);
}

// The margins' mode is set just before the first scroll that uses it, never by the answer
// alone, and reset at the give-back only when it was set.
TEST_F(TerminalHostOnAPty, SideMarginsAreSetByTheirFirstScrollAndResetAtTheGiveBack) {
  for (const bool scroll : {false, true}) {
    SCOPED_TRACE(scroll ? "scrolled" : "not scrolled");
    Start(host::TerminalTraits{});
    Wait(0ms);
    Written();
    Type("\x1b[?69;2$y");
    DrawWindowFrom(0);
    Wait(50ms);
    EXPECT_EQ(Written().find("\x1b[?69h"), std::string::npos) << "no scroll yet";
    if (scroll) {
      DrawWindowFrom(1);
      Wait(50ms);
      const std::string out = Written();
      const size_t mode = out.find("\x1b[?69h");
      EXPECT_NE(mode, std::string::npos) << out;
      EXPECT_LT(mode, out.find("\x1b[11;41s")) << "the mode before the margins";
    }
    host_.reset();
    EXPECT_EQ(Written().find("\x1b[?69l") != std::string::npos, scroll);
  }
}

// A program that draws, waits for the next timer tick, and draws again (an animation) waits on
// the host in the tick reads; each such wait shows what was drawn before it.
TEST_F(TerminalHostOnAPty, EachWaitForATimerTickShowsWhatWasDrawnBeforeIt) {
  Wait(0ms);
  Written();
  for (const char letter : {'P', 'Q'}) {
    pc::Poke8({0xB800, 0}, static_cast<uint8_t>(letter));
    pc::Poke8({0xB800, 1}, 0x1E);
    const uint16_t start = pc::Peek16(pc::bda::kTickCount);
    while (pc::Peek16(pc::bda::kTickCount) == start) {
    }
    const std::string out = Written(0ms);
    EXPECT_NE(out.find(letter), std::string::npos) << letter << ": " << out;
  }
}

TEST_F(TerminalHostOnAPty, WaitsOnTheRetraceShowNothingUntilTheNextWaitOfAnotherKind) {
  Wait(0ms);
  Written();
  pc::Poke8({0xB800, 0}, 'Z');
  const auto before = host_->Now();
  host_->WaitForInput(host_->Now() + 40ms, Kind::kRetracePoll);
  EXPECT_GE(host_->Now() - before, 40ms) << "the wait lasts until its deadline";
  EXPECT_EQ(Written(30ms), "");
  host_->WaitForInput(host_->Now() + 40ms, Kind::kClockPoll);
  EXPECT_NE(Written(30ms).find("Z"), std::string::npos);
}

TEST_F(TerminalHostOnAPty, MouseReportsReachTheMouseDriverInPixels) {
  Wait(0ms);
  Written();
  pc::Registers regs;
  pc::Intr(0x33, regs);  // reset
  Type("\x1b[<0;11;6M");
  Wait(500ms);
  regs = {};
  regs.ax = 0x0003;
  pc::Intr(0x33, regs);
  EXPECT_EQ(regs.bx & 0x07, pc::MouseDriver::kLeftButton);
  EXPECT_EQ(regs.cx, 10 * pc::MouseDriver::kPixelsPerCell);
  EXPECT_EQ(regs.dx, 5 * pc::MouseDriver::kPixelsPerCell);
  Type("\x1b[<0;11;6m");
  Wait(500ms);
  regs = {};
  regs.ax = 0x0003;
  pc::Intr(0x33, regs);
  EXPECT_EQ(regs.bx & 0x07, 0);
}

// Regression: a paste longer than the BIOS keyboard buffer once lost every key past the 15th.
TEST_F(TerminalHostOnAPty, APasteLongerThanTheKeyboardBufferArrivesWhole) {
  Wait(0ms);
  Written();
  const std::string text = "the quick brown fox jumps over the lazy dog";
  Type("\x1b[200~" + text + "\x1b[201~");
  std::string typed;
  for (int wait = 0; wait < 20 && typed.size() < text.size(); ++wait) {
    Wait(500ms);
    while (const uint16_t key = BiosKey()) typed += static_cast<char>(key & 0xFF);
  }
  EXPECT_EQ(typed, text);
}

// Regression: a press and its release in one read once reached the mouse driver together, so
// a program polling the buttons never saw the click.
TEST_F(TerminalHostOnAPty, APressAndItsReleaseInOneReadAreSeenApart) {
  Wait(0ms);
  Written();
  pc::Registers regs;
  pc::Intr(0x33, regs);  // reset
  const auto buttons = [] {
    pc::Registers state;
    state.ax = 0x0003;
    pc::Intr(0x33, state);
    return state.bx & 0x07;
  };
  Type("\x1b[<0;11;6M\x1b[<0;11;6m");
  Wait(500ms);
  EXPECT_EQ(buttons(), pc::MouseDriver::kLeftButton) << "the press, on its own";
  Wait(500ms);
  EXPECT_EQ(buttons(), 0) << "then the release";
}

TEST_F(TerminalHostOnAPty, ANewTerminalSizeWakesTheWaitAndReachesTheBiosDataArea) {
  Wait(0ms);
  Written();
  winsize size{};
  size.ws_col = 100;
  size.ws_row = 30;
  ioctl(master_, TIOCSWINSZ, &size);
  raise(SIGWINCH);  // the kernel sends it only to the terminal's own process group
  const auto before = host_->Now();
  Wait(2000ms);
  EXPECT_LT(host_->Now() - before, 1s);
  EXPECT_EQ(pc::Peek16(pc::bda::kColumns), 100);
  EXPECT_EQ(pc::Peek8(pc::bda::kRowsMinusOne), 29);
  Wait(40ms);
  EXPECT_NE(Written().find("\x1b[2J"), std::string::npos) << "the new size is drawn afresh";
}

using TerminalHostOnAPtyDeathTest = TerminalHostOnAPty;

// A termination request that came while the program ran is taken at the next wait even when the
// terminal has input waiting already, where ppoll gives the input and lets no signal in.
TEST_F(TerminalHostOnAPtyDeathTest, ARequestHeldBackIsTakenByAWaitThatFindsInputReady) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Wait(0ms);  // the take: requests are held back from here on but in the waits
        Type("a");
        std::this_thread::sleep_for(50ms);  // the key stands in the terminal's input
        raise(SIGTERM);
        Wait(2000ms);
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "");
}

// A pipe the machine reads, whose writer the test plays.
class TerminalHostReadingAPipe : public TerminalHostOnAPty {
 protected:
  TerminalHostReadingAPipe() { EXPECT_EQ(pipe(pipe_), 0); }
  ~TerminalHostReadingAPipe() override {
    if (player_.joinable()) player_.join();
    close(pipe_[0]);
    close(pipe_[1]);
  }
  struct Write {
    std::chrono::milliseconds after;  // the one before
    bool to_pipe;                     // else typed at the terminal
    std::string bytes;
  };
  // Plays the writes, in their own thread, while the host waits for the pipe.
  void Play(std::vector<Write> writes) {
    player_ = std::thread([this, writes = std::move(writes)] {
      for (const Write& w : writes) {
        std::this_thread::sleep_for(w.after);
        const int fd = w.to_pipe ? pipe_[1] : master_;
        EXPECT_EQ(write(fd, w.bytes.data(), w.bytes.size()), static_cast<ssize_t>(w.bytes.size()));
      }
    });
  }
  int pipe_[2] = {-1, -1};
  std::thread player_;
};

// Regression: a wait for a pipe read nothing from the terminal; what was typed meanwhile was
// decoded after it, all at once, so an Esc merged with the next key into an Alt key.
TEST_F(TerminalHostReadingAPipe, KeysTypedDuringTheWaitAreKeptInOrderForAfterIt) {
  Wait(0ms);
  Play({{50ms, false, "\x1b"}, {150ms, false, "ab"}, {150ms, true, "x"}});
  host_->WaitForFile(pipe_[0], pc::HostLink::FileKind::kPipe);
  EXPECT_EQ(BiosKey(), 0) << "the machine takes no input in the middle of a read";
  Wait(2000ms);
  for (uint16_t expected : {0x011B, 0x1E61, 0x3062}) EXPECT_EQ(BiosKey(), expected);
  EXPECT_EQ(BiosKey(), 0);
}

// A change of size during the wait reaches the program after the read, as input does.
TEST_F(TerminalHostReadingAPipe, ANewSizeDuringTheWaitIsKeptForAfterIt) {
  Wait(0ms);
  winsize size{};
  size.ws_col = 100;
  size.ws_row = 30;
  ioctl(master_, TIOCSWINSZ, &size);
  raise(SIGWINCH);
  Play({{200ms, true, "x"}});
  host_->WaitForFile(pipe_[0], pc::HostLink::FileKind::kPipe);
  EXPECT_EQ(pc::Peek16(pc::bda::kColumns), 80) << "unchanged in the middle of the read";
  Wait(2000ms);
  EXPECT_EQ(pc::Peek16(pc::bda::kColumns), 100);
}

using TerminalHostReadingAPipeDeathTest = TerminalHostReadingAPipe;

// Regression: a pipe with no writer kept the program waiting, deaf to the keyboard, until a
// termination request came from outside. Ctrl+C (a control byte, or a kitty report) and
// Ctrl+Break end it as SIGINT does, with the terminal given back; so they do before a read of a
// file on disk, which is never waited for, so that a long load ends at its next read.
TEST_F(TerminalHostReadingAPipeDeathTest, CtrlCOrCtrlBreakEndsTheWaitAsSigintDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using FileKind = pc::HostLink::FileKind;
  for (const FileKind kind : {FileKind::kPipe, FileKind::kOnDisk}) {
    for (const char* keys : {"\x03", "\x1b[99;5u", "\x1b[57362;5u"}) {
      EXPECT_EXIT(
          {
            Wait(0ms);
            Type(keys);
            std::this_thread::sleep_for(50ms);  // the keys stand in the terminal's input
            alarm(3);  // a wait deaf to the keys ends with 128 + SIGALRM instead
            host_->WaitForFile(kind == FileKind::kPipe ? pipe_[0] : fileno(std::tmpfile()), kind);
          },
          testing::ExitedWithCode(128 + SIGINT), "")
          << keys + 1 << (kind == FileKind::kPipe ? " before a pipe" : " before a file on disk");
    }
  }
}

}  // namespace
