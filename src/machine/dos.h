#pragma once

#include <cstdint>
#include <cstdio>
#include <map>

#include "machine/registers.h"

namespace pc {

class Machine;

// DOS services: INT 21h (25h/35h interrupt vectors; 3Ch-3Fh, 40h, 42h file handles on host
// files, with host errors mapped to DOS error codes; 4Ch end of process) and the multiplex
// interrupt INT 2Fh (1600h Windows enhanced-mode check, answered from what the host can show;
// 1680h release time slice, which blocks on the host until input or a due timer).
class Dos {
 public:
  explicit Dos(Machine& machine);

  void HandleService(Registers& regs);    // INT 21h
  void HandleMultiplex(Registers& regs);  // INT 2Fh

  // The DOS error code (2 file not found, 3 path not found, 5 access denied, ...) for a host
  // errno value.
  static uint16_t ErrorCodeForErrno(int host_errno);

 private:
  Machine& machine_;
};

}  // namespace pc
