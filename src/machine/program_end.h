#pragma once

#include <signal.h>

#include <cstdint>

namespace pc {

// What the machine asks of the program's run-time: the end of the program that DOS function
// 4Ch asks for, the signal mask for a wait on the host that may last as long as the host likes
// (a read of a pipe), so that the run-time's termination requests can end it, and a descriptor
// that a wait polls to find a request that came before it. The run-time gives it once for the
// process, since it outlives every machine.
class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;

  // Ends the program with `exit_code`; does not return.
  [[noreturn]] virtual void End(uint8_t exit_code) = 0;
  virtual sigset_t SignalMaskForWaits() = 0;
  // Readable while a termination request waits, held back, to be taken; -1 where the run-time
  // holds none back.
  virtual int TerminationRequestsFd() const = 0;
};

// The run-time's end from now on; nullptr takes it back.
void SetProgramEnd(ProgramEnd* end);

// The run-time's end, or while none is given, a plain one: the process ends with the exit
// code, and waits keep the signal mask in force, so that they have no request to take.
ProgramEnd& TheProgramEnd();

// Ends the program through TheProgramEnd().
[[noreturn]] void EndProgram(uint8_t exit_code);

}  // namespace pc
