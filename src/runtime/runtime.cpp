#include "runtime/runtime.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "runtime/runtime_end.h"

// The first byte of the program image, put there by the linker under this reserved name.
extern "C" const char __ehdr_start;  // NOLINT(bugprone-reserved-identifier)

namespace pc {

ExitProcedure ExitProc = nullptr;
FarPointer ErrorAddr;
int ExitCode = 0;

namespace {

std::atomic<bool> end_begun{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is read in signal handlers");

std::function<void()>& HostGiveBack() {
  static std::function<void()> give_back;
  return give_back;
}

// Whether the give-back or the report is running or done in the current end; an end started
// from inside either one does not start it again.
bool giving_back = false;
bool reporting = false;

char HexDigit(unsigned value) {
  return "0123456789ABCDEF"[value & 0xF];
}

// "Runtime error N at SSSS:OOOO." CR LF, formatted without stdio so that a signal handler can
// write it.
struct ReportLine {
  char text[48];
  int length = 0;

  void Put(char c) { text[length++] = c; }
  void Put(const char* s) {
    while (*s != '\0') Put(*s++);
  }
  void PutDecimal(unsigned value) {
    char digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Put(digits[--count]);
  }
  void PutHex16(uint16_t value) {
    for (int shift = 12; shift >= 0; shift -= 4) Put(HexDigit(value >> shift));
  }
};

void WriteAll(int fd, const char* bytes, int length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, static_cast<size_t>(length));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<int>(written);
  }
}

void WriteReport() {
  ReportLine line;
  line.Put("Runtime error ");
  line.PutDecimal(static_cast<unsigned>(ExitCode) & 0xFFFF);
  line.Put(" at ");
  line.PutHex16(ErrorAddr.segment);
  line.Put(':');
  line.PutHex16(ErrorAddr.offset);
  line.Put(".\r\n");
  WriteAll(STDOUT_FILENO, line.text, line.length);
}

void GiveBackOnce() {
  if (giving_back) return;
  giving_back = true;
  if (HostGiveBack()) HostGiveBack()();
}

void ReportOnce() {
  if (reporting || ErrorAddr.IsNil()) return;
  reporting = true;
  WriteReport();
}

}  // namespace

void RunExitChain() {
  while (ExitProc != nullptr) {
    const ExitProcedure procedure = std::exchange(ExitProc, nullptr);
    procedure();
  }
  GiveBackOnce();
  ReportOnce();
  giving_back = false;
  reporting = false;
}

void SetHostGiveBack(std::function<void()> give_back) {
  HostGiveBack() = std::move(give_back);
}

void Halt(int code) {
  runtime_end::Begin();
  ExitCode = code;
  runtime_end::Finish(true);
}

void RunError(int code) {
  runtime_end::Begin();
  ErrorAddr = runtime_end::CodeAddress(__builtin_return_address(0));
  ExitCode = code;
  runtime_end::Finish(true);
}

namespace runtime_end {

bool Begin() {
  return end_begun.exchange(true);
}

void Finish(bool flush_stdio) noexcept {
  RunExitChain();
  if (flush_stdio) std::fflush(nullptr);
  _exit(ExitCode);
}

FarPointer CodeAddress(const void* code) {
  const auto offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(code) -
                                            reinterpret_cast<uintptr_t>(&__ehdr_start));
  FarPointer address{static_cast<uint16_t>(offset >> 16), static_cast<uint16_t>(offset)};
  if (address.IsNil()) address.offset = 1;
  return address;
}

}  // namespace runtime_end

}  // namespace pc
