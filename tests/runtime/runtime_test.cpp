/*
 * Tests how a program ends: the chain of exit procedures, then the host giving the terminal back,
 * then the run-time error report and the exit code. The ExitChain fixture clears the global end
 * state around each test, and ProcA, ProcB and ProcC write one letter each, so the order of the
 * end can be read from the output. Tests that run only the chain capture standard output in the
 * process. Those that really end run as death tests in a child, where the exit status and the text
 * on standard error are matched.
 */
#include "runtime/runtime.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/pc.h"

namespace {

using testing::ExitedWithCode;
using testing::KilledBySignal;

// Writes straight to the descriptor, past the stdio buffer, so the text is out even if the process
// dies right after and the call may be used during signal handling.
void Say(const char* text) {
  (void)!write(STDOUT_FILENO, text, std::strlen(text));
}

// Death-test children report on standard output; point it at standard error, which the death
// test matches.
void ReportToStderr() {
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

// A death test that ends with a signal's default action should not leave a core file behind.
void NoCoreFile() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Exit procedures chained the way units chain them: each saves the link it replaces and puts it
// back before it returns.
template <char kName>
struct ChainedProc {
  // The link is static for each letter, so a letter may stand in the chain only once. Installed
  // twice, it would save its own Run and the chain would never reach nil.
  static inline pc::ExitProcedure saved = nullptr;
  static inline void (*also)() = nullptr;  // what the procedure does after handing on

  static void Run() {
    const char text[] = {kName, ' ', '\0'};
    Say(text);
    // The link goes back before `also` runs, so an `also` that halts leaves the next procedure,
    // not this one, at the head of the chain.
    pc::ExitProc = saved;
    if (also != nullptr) also();
  }
  static void Install(void (*then)() = nullptr) {
    also = then;
    saved = pc::ExitProc;
    pc::ExitProc = Run;
  }
};
using ProcA = ChainedProc<'A'>;
using ProcB = ChainedProc<'B'>;
using ProcC = ChainedProc<'C'>;

void SelfishProc() {
  Say("selfish ");
}  // does not hand on

// ExitProc, ErrorAddr and the give-back function are globals shared by the whole test process;
// clearing them on both sides keeps one test's chain out of the next.
class ExitChain : public testing::Test {
 protected:
  void SetUp() override {
    pc::ExitProc = nullptr;
    pc::ErrorAddr = {};
    pc::SetHostGiveBack(nullptr);
  }
  void TearDown() override { SetUp(); }

  static std::string RunChainCapturingOutput() {
    testing::internal::CaptureStdout();
    pc::RunExitChain();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(ExitChain, RunsTheProceduresLastChainedFirstUntilNil) {
  ProcA::Install();
  ProcB::Install();
  ProcC::Install();
  EXPECT_EQ(RunChainCapturingOutput(), "C B A ");
  EXPECT_EQ(pc::ExitProc, nullptr);
}

TEST_F(ExitChain, AProcedureThatDoesNotHandOnEndsTheChain) {
  ProcA::Install();
  // This overwrites the link to ProcA without saving it, so "A " must not appear. SelfishProc
  // never changes ExitProc either, so seeing its word just once needs the chain to drop the link
  // itself.
  pc::ExitProc = SelfishProc;
  EXPECT_EQ(RunChainCapturingOutput(), "selfish ");
}

TEST_F(ExitChain, GivesTheTerminalBackAfterTheProceduresAndBeforeTheReport) {
  pc::SetHostGiveBack([] { Say("give-back "); });
  ProcA::Install();
  // A non-zero ErrorAddr is what asks for the report; the address prints as segment and offset in
  // four hex digits each, with ExitCode as the error number.
  pc::ErrorAddr = {0x0001, 0x2A3C};
  pc::ExitCode = 2;
  EXPECT_EQ(RunChainCapturingOutput(), "A give-back Runtime error 2 at 0001:2A3C.\r\n");
}

TEST_F(ExitChain, ReportsNothingOnANormalEnd) {
  pc::SetHostGiveBack([] { Say("give-back "); });
  ProcA::Install();
  EXPECT_EQ(RunChainCapturingOutput(), "A give-back ");
}

using RunTimeDeathTest = ExitChain;

TEST_F(RunTimeDeathTest, RunErrorEndsWithTheReportAndTheErrorAsExitCode) {
  EXPECT_EXIT(
      {
        ReportToStderr();
        ProcA::Install();
        pc::RunError(2);
      },
      ExitedWithCode(2), "^A Runtime error 2 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");
}

TEST_F(RunTimeDeathTest, HaltEndsThroughTheChainWithoutAReport) {
  EXPECT_EXIT(
      {
        ReportToStderr();
        ProcA::Install();
        pc::Halt(3);
      },
      ExitedWithCode(3), "^A $");
}

TEST_F(RunTimeDeathTest, HaltFlushesBufferedOutputBeforeTheProcessEnds) {
  // The text has no newline and Halt is the only thing that can flush it here, so a missing flush
  // would leave the output empty.
  EXPECT_EXIT(
      {
        ReportToStderr();
        std::fputs("buffered", stdout);
        pc::Halt(0);
      },
      ExitedWithCode(0), "^buffered$");
}

TEST_F(RunTimeDeathTest, HaltInsideAnExitProcedureGoesOnWithTheRestOfTheChain) {
  // RunError(5) starts the chain and B puts A back before it calls Halt(7). The nested end
  // therefore runs only A, and the report keeps the error address but shows 7, the newer code.
  EXPECT_EXIT(
      {
        ReportToStderr();
        ProcA::Install();
        ProcB::Install([] { pc::Halt(7); });
        pc::RunError(5);
      },
      ExitedWithCode(7), "^B A Runtime error 7 at ");
}

TEST_F(RunTimeDeathTest, FatalSignalsEndThroughTheChainAsRunTimeErrors) {
  const struct {
    int signal;
    int error;
  } cases[] = {
      {SIGSEGV, 216}, {SIGBUS, 216}, {SIGILL, 216}, {SIGFPE, 200}, {SIGABRT, 217}, {SIGQUIT, 217},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    EXPECT_EXIT(
        {
          ReportToStderr();
          pc::InstallProcessEndHandlers();
          pc::SetHostGiveBack([] { Say("give-back "); });
          ProcA::Install();
          raise(c.signal);
        },
        ExitedWithCode(c.error),
        "^A give-back Runtime error " + std::to_string(c.error) + " at [0-9A-F]{4}:[0-9A-F]{4}");
  }
}

// A termination request waits while the program runs and ends it, through the chain, once it
// waits on the host as a host's wait does.
TEST_F(RunTimeDeathTest, TerminationRequestsEndThroughTheChainNormallyWhenTheProgramWaits) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    // The raise only leaves the signal pending, which "still running " proves; sigsuspend then
    // swaps in the mask for waits and the signal is taken there. The exit code follows the shell's
    // convention, so SIGTERM (15) gives 143, and no error report is printed.
    EXPECT_EXIT(
        {
          ReportToStderr();
          pc::InstallProcessEndHandlers();
          pc::SetHostGiveBack([] { Say("give-back"); });
          ProcA::Install();
          raise(signal);
          Say("still running ");
          const sigset_t mask = pc::SignalMaskForWaits();
          sigsuspend(&mask);
        },
        ExitedWithCode(128 + signal), "^still running A give-back$");
  }
}

TEST_F(RunTimeDeathTest, APlainExitStillRunsTheChain) {
  // std::exit does not go through pc::Halt, so the chain has to be reached by what
  // InstallProcessEndHandlers set up.
  EXPECT_EXIT(
      {
        ReportToStderr();
        pc::InstallProcessEndHandlers();
        pc::SetHostGiveBack([] { Say("give-back"); });
        ProcA::Install();
        std::exit(4);
      },
      ExitedWithCode(4), "^A give-back$");
}

TEST_F(RunTimeDeathTest, DosFunction4CEndsThroughTheChainWithTheCodeInAl) {
  // AH holds function 4Ch and AL the exit code, here 6. The pattern ends after "A ", so the test
  // fails if Intr comes back and "returned " is written.
  EXPECT_EXIT(
      {
        ReportToStderr();
        host::HeadlessHost host;
        pc::InstallProcessEndHandlers();
        ProcA::Install();
        pc::Registers regs{.ax = 0x4C06};
        pc::Intr(0x21, regs);
        Say("returned ");
      },
      ExitedWithCode(6), "^A $");
}

// Being volatile, the limit cannot be folded away; at over 1 KB a frame, 2^30 levels would need
// about 1 TB of stack.
volatile int recursion_limit = 1 << 30;  // far beyond any stack

// The volatile frame takes real stack at each level, and adding frame[0] after the call keeps the
// recursion from becoming a loop.
[[gnu::noinline]] int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth >= recursion_limit) return 0;
  return Recurse(depth + 1) + frame[0];
}

// With the stack used up, a signal handler can only run on an alternate stack, so this covers more
// than the raised SIGSEGV above.
TEST_F(RunTimeDeathTest, AStackOverflowStillEndsThroughTheChain) {
  EXPECT_EXIT(
      {
        ReportToStderr();
        pc::InstallProcessEndHandlers();
        ProcA::Install();
        Recurse(0);
      },
      ExitedWithCode(216), "^A Runtime error 216 at ");
}

[[gnu::noinline]] void Throw() {
  throw std::runtime_error("nobody catches this");
}
// The exception leaves a function that may not throw, so it reaches std::terminate directly
// rather than the test framework's own handler.
void CallWithoutExceptions(void (*function)()) noexcept {
  function();
}

TEST_F(RunTimeDeathTest, AnUncaughtExceptionEndsThroughTheChain) {
  EXPECT_EXIT(
      {
        ReportToStderr();
        pc::InstallProcessEndHandlers();
        ProcA::Install();
        CallWithoutExceptions(Throw);
      },
      ExitedWithCode(217), "^A Runtime error 217 at ");
}

TEST_F(RunTimeDeathTest, AFatalSignalDuringTheEndTakesTheDefaultActionAtOnce) {
  // B has already put A back when it raises the signal, yet "A " must not follow: a crash within
  // the end kills the process instead of starting the chain again.
  EXPECT_EXIT(
      {
        ReportToStderr();
        NoCoreFile();
        pc::InstallProcessEndHandlers();
        ProcA::Install();
        ProcB::Install([] { raise(SIGSEGV); });
        pc::Halt(0);
      },
      KilledBySignal(SIGSEGV), "^B $");
}

TEST_F(RunTimeDeathTest, ATerminationRequestDuringTheEndLetsTheEndFinish) {
  // Unlike a crash, SIGTERM here neither cuts off A nor replaces the exit code: it stays 3 rather
  // than 143.
  EXPECT_EXIT(
      {
        ReportToStderr();
        pc::InstallProcessEndHandlers();
        ProcA::Install();
        ProcB::Install([] { raise(SIGTERM); });
        pc::RunError(3);
      },
      ExitedWithCode(3), "^B A Runtime error 3 at ");
}

}  // namespace
