#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "machine/dos/dos_files.h"
#include "machine/dos/dos_memory.h"
#include "machine/far_pointer.h"
#include "machine/registers.h"

namespace pc {

class Memory;
class Interrupts;
class HostLink;
class MachineLog;

// DOS services: INT 21h (25h/35h interrupt vectors; 3Ch-3Fh, 40h, 42h file handles on host
// files, with host errors mapped to DOS error codes; 4Ch end of process) and the multiplex
// interrupt INT 2Fh (1600h Windows enhanced-mode check, answered from what the host can show;
// 1680h release time slice, which blocks on the host until input or a due timer).
//
// INT 21h, by AH (carry clear on success; on failure carry set and AX the DOS error code):
//   19h  current drive: AL = 2 (C:), the drive that stands for the host's file system
//   25h  set vector AL to DS:DX            35h  get vector AL into ES:BX
//   3Ch  create DS:DX (ASCIIZ host path in code page 437, host_names.h), CX attributes (bit 0
//        read-only) -> AX handle
//   3Dh  open DS:DX, AL access mode (0 read, 1 write, 2 both) -> AX handle
//   3Eh  close BX
//   3Fh  read BX, CX bytes into DS:DX -> AX bytes read (0 at the end)
//   40h  write BX, CX bytes from DS:DX -> AX bytes written (handle 1 is the host's standard
//        output, 2 its standard error; CX = 0 on a file cuts it off at its position)
//   42h  seek BX, AL origin, CX:DX offset -> DX:AX position
//   47h  current directory of drive DL (0 default, 3 C:) into DS:SI, ASCIIZ, without its
//        leading '/': the host's absolute current directory in code page 437 where its names
//        allow (host_names.h), up to 255 characters, so the
//        buffer must hold 256 bytes where DOS asks for 64
//   48h  allocate BX paragraphs -> AX segment (on failure BX the largest there is room for)
//   49h  free the block at ES
//   4Ch  end the process with exit code AL, through the run-time's exit chain
// Any other function fails with AX = 1 (invalid function) and is noted once in the log.
//
// INT 2Fh: 1600h answers AL = 00h (plain DOS) when the host shows redefined glyphs, and AX =
// 0004h (Windows 4.0 in enhanced mode) when it cannot, so the program keeps to plain frames;
// 1680h blocks until input arrives, with AL = 00h; any other function leaves AX as it was, the
// answer of a multiplex with nobody installed.
class Dos {
 public:
  Dos(Memory& address_space, Interrupts& interrupts, HostLink& host, MachineLog& log);

  void HandleService(Registers& regs);    // INT 21h
  void HandleMultiplex(Registers& regs);  // INT 2Fh

  // The DOS error code (2 file not found, 3 path not found, 5 access denied, ...) for a host
  // errno value.
  static uint16_t ErrorCodeForErrno(int host_errno);

 private:
  void SetVector(Registers& regs);
  void GetVector(Registers& regs);
  void Create(Registers& regs);
  void Open(Registers& regs);
  void Close(Registers& regs);
  void Read(Registers& regs);
  void Write(Registers& regs);
  void Seek(Registers& regs);
  void CurrentDirectory(Registers& regs);
  void Allocate(Registers& regs);
  void Free(Registers& regs);
  void Unsupported(Registers& regs);

  // The ASCIIZ string at `p`; false when it does not end within a host path's length.
  bool ReadPath(FarPointer p, std::string& path);
  static void Answer(Registers& regs, const DosResult& result);

  Memory& address_space_;
  Interrupts& interrupts_;
  HostLink& host_;
  MachineLog& log_;
  DosFiles files_;
  DosMemory memory_;
};

}  // namespace pc
