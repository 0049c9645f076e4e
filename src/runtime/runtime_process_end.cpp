// The process-end handlers: fatal signals, termination requests, uncaught exceptions and a
// plain exit() all end the process through the run-time's exit chain.

#include <signal.h>
#include <sys/signalfd.h>
#include <ucontext.h>

#include <cstdlib>
#include <exception>

#include "machine/program_end.h"
#include "runtime/runtime.h"
#include "runtime/runtime_end.h"

namespace pc {

namespace {

// Exit procedures run on this stack when a signal ends the process, so a stack overflow can
// still restore the terminal. They reach well into the machine model, hence the generous size.
constexpr size_t kAlternateStackSize = 256 * 1024;
alignas(16) char alternate_stack[kAlternateStackSize];

struct FatalSignal {
  int number;
  int error;
};
// Every signal whose default action ends the process and that a process can catch ends it
// through the chain, but SIGPIPE, which is ignored: the faults and the core-dumping signals as
// run-time errors, the rest as termination requests.
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, kGeneralProtectionFault}, {SIGBUS, kGeneralProtectionFault},
    {SIGILL, kGeneralProtectionFault},  {SIGFPE, kDivisionByZero},
    {SIGABRT, kUnhandledException},     {SIGQUIT, kUnhandledException},
    {SIGTRAP, kUnhandledException},     {SIGSYS, kUnhandledException},
    {SIGXCPU, kUnhandledException},     {SIGXFSZ, kUnhandledException},
};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP,    SIGINT, SIGALRM, SIGUSR1,  SIGUSR2,
                                       SIGPROF, SIGVTALRM, SIGIO,  SIGPWR,  SIGSTKFLT};

// The termination signals and the real-time ones, whose default action ends the process too.
sigset_t TerminationSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int number : kTerminationSignals) sigaddset(&signals, number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaddset(&signals, number);
  return signals;
}

int ErrorForSignal(int number) {
  for (const FatalSignal& fatal : kFatalSignals) {
    if (fatal.number == number) return fatal.error;
  }
  return kGeneralProtectionFault;
}

// The instruction the signal interrupted, where the host's context tells it.
const void* InterruptedInstruction([[maybe_unused]] const siginfo_t* info, const void* context) {
  [[maybe_unused]] const auto* user = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return reinterpret_cast<const void*>(user->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<const void*>(user->uc_mcontext.pc);
#else
  return info->si_addr;
#endif
}

[[noreturn]] void EndWithDefaultAction(int number) {
  signal(number, SIG_DFL);
  raise(number);
  // A signal whose default action does not end the process cannot come here; end anyway.
  _exit(kSignalExitBase + number);
}

void OnFatalSignal(int number, siginfo_t* info, void* context) {
  if (runtime_end::Begin()) EndWithDefaultAction(number);
  ExitCode = ErrorForSignal(number);
  ErrorAddr = runtime_end::CodeAddress(InterruptedInstruction(info, context));
  runtime_end::Finish(false);
}

void OnTerminationSignal(int number, siginfo_t*, void*) {
  if (runtime_end::Begin()) return;  // the end under way finishes first
  ExitCode = kSignalExitBase + number;
  runtime_end::Finish(false);
}

void OnTerminate() {
  if (runtime_end::Begin()) EndWithDefaultAction(SIGABRT);
  ExitCode = kUnhandledException;
  ErrorAddr = runtime_end::CodeAddress(__builtin_return_address(0));
  runtime_end::Finish(true);
}

// A return from main or a call of exit() that did not go through Halt: the chain runs here, and
// the process then ends with the status given to exit().
void OnExit() {
  if (runtime_end::Begin()) return;
  RunExitChain();
}

void InstallAlternateStack() {
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = kAlternateStackSize;
  sigaltstack(&stack, nullptr);
}

// The mask for the host's waits, worked out once as the handlers are installed: nothing in the
// program changes the process's mask for good afterwards, so a wait need not ask for it.
sigset_t wait_mask;
bool wait_mask_known = false;
// A signalfd of the termination signals, which polls readable while one of them is pending: a
// wait polls it beside its own descriptors and so finds, in the same call, a request that came
// while the program ran, which ppoll would not let in while a descriptor is ready. Nothing reads
// it; the request is taken by its handler.
int termination_requests_fd = -1;

sigset_t WithTerminationLetThrough(sigset_t mask) {
  const sigset_t termination = TerminationSignals();
  for (int number = 1; number < NSIG; ++number) {
    if (sigismember(&termination, number) == 1) sigdelset(&mask, number);
  }
  return mask;
}

void Handle(int number, void (*handler)(int, siginfo_t*, void*), int extra_flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | extra_flags;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

// DOS function 4Ch ends the program as Halt does, and DOS's waits take termination requests as
// the host's do.
class RunTimeProgramEnd : public ProgramEnd {
 public:
  [[noreturn]] void End(uint8_t exit_code) override { Halt(exit_code); }
  sigset_t SignalMaskForWaits() override { return pc::SignalMaskForWaits(); }
  int TerminationRequestsFd() const override { return termination_requests_fd; }
};

}  // namespace

void InstallProcessEndHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  InstallAlternateStack();
  // A fatal signal raised inside an exit procedure must reach its handler at once, so that it
  // ends the process instead of waiting, blocked, behind the end it interrupts.
  for (const FatalSignal& fatal : kFatalSignals) Handle(fatal.number, OnFatalSignal, SA_NODEFER);
  const sigset_t termination = TerminationSignals();
  for (int number = 1; number < NSIG; ++number) {
    if (sigismember(&termination, number) == 1) Handle(number, OnTerminationSignal, 0);
  }
  // A write to a terminal or pipe that has gone away fails with EPIPE instead, which the
  // writer sees; the terminal going away ends the program through its input.
  signal(SIGPIPE, SIG_IGN);
  sigset_t found;
  sigprocmask(SIG_BLOCK, &termination, &found);
  wait_mask = WithTerminationLetThrough(found);
  wait_mask_known = true;
  termination_requests_fd = signalfd(-1, &termination, SFD_NONBLOCK | SFD_CLOEXEC);
  std::set_terminate(OnTerminate);
  std::atexit(OnExit);
  static RunTimeProgramEnd program_end;
  SetProgramEnd(&program_end);
}

sigset_t SignalMaskForWaits() {
  if (wait_mask_known) return wait_mask;
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  return WithTerminationLetThrough(mask);
}

}  // namespace pc
