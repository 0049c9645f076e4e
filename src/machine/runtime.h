#pragma once

#include <cstdint>
#include <functional>

#include "machine/far_pointer.h"

namespace pc {

// The run-time's end of process. Units chain exit procedures: each saves the current `ExitProc`
// and puts its own in its place, and hands on by putting the saved one back before it returns.
// At the end of the process the run-time calls `ExitProc` until it stays nil; then, when a
// run-time error ended the process (`ErrorAddr` not nil), it writes a one-line report to
// standard output; then the process ends with `ExitCode`.
using ExitProcedure = void (*)();

extern ExitProcedure ExitProc;
extern FarPointer ErrorAddr;  // nil on a normal end
extern int ExitCode;

// Ends the process normally with `code`, through the exit chain.
[[noreturn]] void Halt(int code = 0);
// Ends the process with run-time error `code` (a DOS error code for I/O errors), through the
// exit chain and the report.
[[noreturn]] void RunError(int code);

// Runs the exit chain, the host's give-back and the report, without ending the process;
// Halt and RunError end with it. Tests call it to see the chain work.
void RunExitChain();

// The host's give-back of the terminal: runs after the exit procedures and before the report,
// so that the report lands on the user's normal screen.
void SetHostGiveBack(std::function<void()> give_back);

// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and uncaught C++ exceptions end the
// process through the chain as run-time errors; SIGTERM, SIGHUP and SIGINT as a normal end.
void InstallProcessEndHandlers();

}  // namespace pc
