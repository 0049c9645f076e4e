#pragma once

#include <signal.h>

#include <cstdint>
#include <functional>

#include "machine/far_pointer.h"

namespace pc {

// The run-time's end of process. Units chain exit procedures: each saves the current `ExitProc`
// and puts its own in its place, and hands on by putting the saved one back before it returns.
// At the end of the process the run-time calls `ExitProc` until it stays nil; then, when a
// run-time error ended the process (`ErrorAddr` not nil), it writes a one-line report to
// standard output; then the process ends with `ExitCode`.
//
// The run-time clears `ExitProc` before it calls the procedure it held, so a procedure that
// does not hand on ends the chain. `Halt` or `RunError` called from inside an exit procedure
// takes the new exit code (and error address), then goes on with whatever `ExitProc` holds at
// that moment; the chain is never entered twice for the same link.
using ExitProcedure = void (*)();

extern ExitProcedure ExitProc;
extern FarPointer ErrorAddr;  // nil on a normal end
extern int ExitCode;

// Ends the process normally with `code`, through the exit chain.
[[noreturn]] void Halt(int code = 0);
// Ends the process with run-time error `code` (a DOS error code for I/O errors), through the
// exit chain and the report. `ErrorAddr` is set to the caller's code address: the offset of
// the call from the start of the program image, its high 16 bits as the segment and its low 16
// bits as the offset, so that `addr2line -e viewer 0xSSSSOOOO` names the place. It is never nil.
[[noreturn]] void RunError(int code);

// Runs the exit chain, the host's give-back and the report, without ending the process;
// Halt and RunError end with it. Tests call it to see the chain work.
void RunExitChain();

// The host's give-back of the terminal: runs after the exit procedures and before the report,
// so that the report lands on the user's normal screen. It runs at most once per process end.
void SetHostGiveBack(std::function<void()> give_back);

// Run-time error numbers for the ways a process can fail on the host.
inline constexpr int kDivisionByZero = 200;          // SIGFPE
inline constexpr int kGeneralProtectionFault = 216;  // SIGSEGV, SIGBUS, SIGILL
inline constexpr int kUnhandledException = 217;      // SIGABRT and the other core-dumping signals,
                                                     // an uncaught C++ exception

// Exit code of a normal end by a termination request (SIGTERM, SIGHUP, SIGINT and the other
// signals whose default action ends the process without a core): 128 + the signal's number, as
// shells report a process ended by a signal.
inline constexpr int kSignalExitBase = 128;

// Installs the handlers through which every way out of the process runs the exit chain:
//   SIGSEGV, SIGBUS, SIGILL  -> run-time error 216 (general protection fault)
//   SIGFPE                   -> run-time error 200 (division by zero)
//   SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ
//                            -> run-time error 217 (unhandled exception)
//   uncaught C++ exception   -> run-time error 217 (through std::set_terminate)
//   SIGTERM, SIGHUP, SIGINT, SIGALRM, SIGUSR1, SIGUSR2, SIGPROF, SIGVTALRM, SIGIO, SIGPWR,
//   SIGSTKFLT, SIGRTMIN to SIGRTMAX
//                            -> a normal end with exit code 128 + signal, no report
//   SIGPIPE                  -> ignored: the write that met a closed pipe fails instead
//   return from main, exit() -> a normal end with the status given to exit()
//   DOS function 4Ch         -> a normal end with the code in AL, as Halt (the machine is given
//                               the run-time's end, and the signal mask for DOS's waits)
// The error address of a fatal signal is the faulting instruction's, given as for RunError.
// The handlers run on an alternate signal stack, so a stack overflow still ends through the
// chain. Once the end has begun, a further fatal signal (or uncaught exception) ends the
// process at once with the signal's default action, and a further termination request is
// ignored so that the end under way can finish giving the terminal back. After a signal stdio
// is not flushed, since the signal may have struck inside it. Calling it again does nothing.
//
// Termination requests are held back (blocked) while the program runs and taken only while it
// waits on the host, inside a wait that uses SignalMaskForWaits: the exit chain then starts
// from a point where nothing is half done, not from inside whatever the signal interrupted.
void InstallProcessEndHandlers();

// The signal mask for a host's blocking wait (ppoll): the mask in force with the termination
// requests let through. Once the handlers are installed it is the one worked out then, kept
// rather than asked of the kernel at each wait.
sigset_t SignalMaskForWaits();

}  // namespace pc
