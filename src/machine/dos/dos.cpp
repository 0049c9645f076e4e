/*
 * Carries out a program's DOS calls on the machine's memory, its interrupt vectors and the host's
 * files. The registers are both arguments and results: HandleService picks a handler by AH, the
 * handler takes its inputs from the registers, and those that can fail report through Answer,
 * which turns a DosResult into carry and AX. Answer overwrites AX, so whatever a handler needs
 * from AH or AL is read before it. Open handles and allocated blocks live on between calls in
 * files_ and memory_.
 */
#include "machine/dos/dos.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "machine/devices/interrupts.h"
#include "machine/devices/memory.h"
#include "machine/dos/dos_errors.h"
#include "machine/dos/host_names.h"
#include "machine/host_link.h"
#include "machine/machine_log.h"
#include "machine/program_end.h"

namespace pc {

namespace {

constexpr uint8_t kDefaultDrive = 0;
constexpr uint8_t kDriveC = 3;         // drive numbers of 47h: 1 is A:
constexpr uint8_t kCurrentDriveC = 2;  // drive numbers of 19h: 0 is A:
constexpr size_t kMaxDirectoryLength = 255;

constexpr uint8_t kWindowsCheckPlainDos = 0x00;
constexpr uint16_t kWindowsEnhancedMode4 = 0x0004;  // AL major version 4, AH minor 0

uint32_t DoubleWord(uint16_t high, uint16_t low) {
  return (uint32_t{high} << 16) | low;
}

}  // namespace

Dos::Dos(Memory& address_space, Interrupts& interrupts, HostLink& host, MachineLog& log)
    : address_space_(address_space),
      interrupts_(interrupts),
      host_(host),
      log_(log),
      files_(host) {}

uint16_t Dos::ErrorCodeForErrno(int host_errno) {
  return DosErrorForErrno(host_errno);
}

void Dos::HandleService(Registers& regs) {
  switch (regs.ah()) {
    case 0x19:
      regs.set_al(kCurrentDriveC);
      break;
    case 0x25:
      SetVector(regs);
      break;
    case 0x35:
      GetVector(regs);
      break;
    case 0x3C:
      Create(regs);
      break;
    case 0x3D:
      Open(regs);
      break;
    case 0x3E:
      Close(regs);
      break;
    case 0x3F:
      Read(regs);
      break;
    case 0x40:
      Write(regs);
      break;
    case 0x42:
      Seek(regs);
      break;
    case 0x47:
      CurrentDirectory(regs);
      break;
    case 0x48:
      Allocate(regs);
      break;
    case 0x49:
      Free(regs);
      break;
    case 0x4C:
      EndProgram(regs.al());
    default:
      Unsupported(regs);
      break;
  }
}

void Dos::HandleMultiplex(Registers& regs) {
  switch (regs.ax) {
    case 0x1600:
      if (host_.ShowsRedefinedGlyphs()) {
        // AL is already 00h in 1600h, so AX comes back as it was. The other answer sets all of AX,
        // because AH carries the minor version.
        regs.set_al(kWindowsCheckPlainDos);
      } else {
        regs.ax = kWindowsEnhancedMode4;
      }
      break;
    case 0x1680:
      // Nothing of the machine falls due on its own while the program idles: the timer tick is
      // counted from the clock whenever it is read. So the wait has no deadline.
      host_.WaitForInput(std::nullopt, HostLink::WaitKind::kIdle);
      regs.set_al(0x00);
      break;
    default:
      break;
  }
}

void Dos::Answer(Registers& regs, const DosResult& result) {
  regs.set_carry(!result.ok());
  // AX takes only the low 16 bits of the value; a call with a wider result has to place the rest
  // itself, as Seek does with DX.
  regs.ax = result.ok() ? static_cast<uint16_t>(result.value) : result.error;
}

void Dos::SetVector(Registers& regs) {
  interrupts_.SetVector(regs.al(), FarPointer{regs.ds, regs.dx});
}

void Dos::GetVector(Registers& regs) {
  const FarPointer vector = interrupts_.Vector(regs.al());
  regs.es = vector.segment;
  regs.bx = vector.offset;
}

bool Dos::ReadPath(FarPointer p, std::string& path) {
  path.clear();
  // The zero byte must be among the first PATH_MAX bytes, so a string without an end stops the
  // scan there. On false, `path` holds the bytes read so far, and the callers answer "path not
  // found" without using them.
  for (uint16_t i = 0; i < PATH_MAX; ++i) {
    const char c = static_cast<char>(address_space_.Read8(p + i));
    if (c == '\0') return true;
    path.push_back(c);
  }
  return false;
}

void Dos::Create(Registers& regs) {
  std::string path;
  if (!ReadPath({regs.ds, regs.dx}, path)) {
    return Answer(regs, DosResult::Failed(dos_error::kPathNotFound));
  }
  Answer(regs, files_.Create(HostPathOfDosPath(path), regs.cx));
}

void Dos::Open(Registers& regs) {
  std::string path;
  if (!ReadPath({regs.ds, regs.dx}, path)) {
    return Answer(regs, DosResult::Failed(dos_error::kPathNotFound));
  }
  Answer(regs, files_.Open(HostPathOfDosPath(path), regs.al()));
}

void Dos::Close(Registers& regs) {
  Answer(regs, files_.Close(regs.bx));
}

void Dos::Read(Registers& regs) {
  const FarPointer buffer{regs.ds, regs.dx};
  // The usual case reads straight into the machine's memory without a copy. An empty span means
  // that the slower way below must serve, which also still checks the handle.
  if (const std::span<uint8_t> ram = address_space_.PlainRunToWrite(buffer, regs.cx);
      !ram.empty()) {
    return Answer(regs, files_.Read(regs.bx, ram));
  }
  // A buffer that wraps within its segment or reaches the video window takes the bytes as
  // the CPU would write them.
  std::vector<uint8_t> bytes(regs.cx);
  const DosResult result = files_.Read(regs.bx, bytes);
  // A failed result has the value 0, so nothing is written then; after a short read only the bytes
  // that arrived are, and the rest of the buffer keeps its contents.
  address_space_.WriteBlock(buffer, std::span(bytes).first(result.value));
  Answer(regs, result);
}

void Dos::Write(Registers& regs) {
  // With CX = 0 the vector is empty, and files_.Write takes that as the request to cut the file
  // off at its position.
  std::vector<uint8_t> bytes(regs.cx);
  const FarPointer buffer{regs.ds, regs.dx};
  for (uint16_t i = 0; i < regs.cx; ++i) bytes[i] = address_space_.Read8(buffer + i);
  Answer(regs, files_.Write(regs.bx, bytes));
}

void Dos::Seek(Registers& regs) {
  // From the start the offset counts as unsigned; from the position or the end it may be
  // negative.
  const uint32_t raw = DoubleWord(regs.cx, regs.dx);
  // CX:DX = FFFF:FFFF is 4294967295 from the start, but -1 from the position or the end.
  const int64_t offset = regs.al() == 0 ? int64_t{raw} : int64_t{static_cast<int32_t>(raw)};
  const DosResult result = files_.Seek(regs.bx, regs.al(), offset);
  Answer(regs, result);
  // Answer has put the low half in AX: position 12345h gives DX = 0001h and AX = 2345h. On failure
  // DX keeps the caller's value.
  if (result.ok()) regs.dx = static_cast<uint16_t>(result.value >> 16);
}

void Dos::CurrentDirectory(Registers& regs) {
  if (regs.dl() != kDefaultDrive && regs.dl() != kDriveC) {
    return Answer(regs, DosResult::Failed(dos_error::kInvalidDrive));
  }
  std::vector<char> directory(PATH_MAX);
  if (getcwd(directory.data(), directory.size()) == nullptr) {
    return Answer(regs, DosResult::Failed(DosErrorForErrno(errno)));
  }
  // The length is checked after conversion, since the buffer receives the DOS form of the name.
  const std::string relative_to_root = DosNameOfHostName(directory.data()).substr(1);
  if (relative_to_root.size() > kMaxDirectoryLength) {
    return Answer(regs, DosResult::Failed(dos_error::kPathNotFound));
  }
  const FarPointer buffer{regs.ds, regs.si};
  // The bound includes the terminating zero, so at most 255 + 1 = 256 bytes are written.
  for (size_t i = 0; i <= relative_to_root.size(); ++i) {
    address_space_.Write8(buffer + static_cast<uint16_t>(i),
                          static_cast<uint8_t>(relative_to_root.c_str()[i]));
  }
  // DOS gives 0100h in AX on success.
  regs.set_carry(false);
  regs.ax = 0x0100;
}

void Dos::Allocate(Registers& regs) {
  const DosMemory::Allocation allocation = memory_.Allocate(regs.bx);
  // Segment 0 can stand for failure because blocks start at 2000h or above. With the region still
  // empty, a request for 9000h paragraphs fails with BX = 8000h, a size the caller can then ask
  // for.
  if (allocation.segment == 0) {
    regs.bx = allocation.largest_free;
    return Answer(regs, DosResult::Failed(dos_error::kInsufficientMemory));
  }
  Answer(regs, DosResult::Ok(allocation.segment));
}

void Dos::Free(Registers& regs) {
  // Answer writes AX in any case; handing it its own value leaves it unchanged on success.
  Answer(regs, memory_.Free(regs.es) ? DosResult::Ok(regs.ax)
                                     : DosResult::Failed(dos_error::kInvalidMemoryBlock));
}

void Dos::Unsupported(Registers& regs) {
  char message[48];
  // The text is made before Answer replaces AX, and AH with it. It names the function, so
  // different functions give different messages.
  std::snprintf(message, sizeof message, "INT 21h function %02Xh is not supported", regs.ah());
  log_.WarnOnce(message);
  Answer(regs, DosResult::Failed(dos_error::kInvalidFunction));
}

}  // namespace pc
