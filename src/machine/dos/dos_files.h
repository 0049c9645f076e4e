#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "machine/host_link.h"

namespace pc {

class Utf8TextReader;

// What a DOS call gives back: a value (a handle, a count, a position) or a DOS error code.
struct [[nodiscard]] DosResult {
  uint32_t value = 0;
  uint16_t error = 0;  // 0 on success

  static DosResult Ok(uint32_t value) { return {value, 0}; }
  static DosResult Failed(uint16_t error) { return {0, error}; }
  bool ok() const { return error == 0; }
};

// The process's DOS file handles. Handles 0 to 4 are the standard devices: 0 the keyboard
// (console input), 1 standard output, 2 standard error, 3 the auxiliary port, 4 the printer.
// Handles from 5 are files on the host, each an open host file descriptor; names are host
// paths, used as given. Only regular files and pipes open: any other kind of host file (a
// directory, a device) is refused as access denied. Every read of a host file waits on the host
// first (HostLink::WaitForFile), so that a pipe that is slow to give never keeps the program
// from a termination request or from the keys that interrupt it, and a long load of a file on
// disk takes them at its next read. The table holds 20 handles, as a DOS process's own handle table
// does. While UTF-8 text reading is on (utf8_text_setting.h), a file opened for reading only reads
// as UTF-8 text, and its positions stay the host file's.
class DosFiles {
 public:
  static constexpr uint16_t kHandleCount = 20;
  static constexpr uint16_t kFirstFileHandle = 5;
  static constexpr uint16_t kStandardOutput = 1;
  static constexpr uint16_t kStandardError = 2;

  // DOS access modes of the open call (the low three bits of AL).
  static constexpr uint8_t kReadOnly = 0;
  static constexpr uint8_t kWriteOnly = 1;
  static constexpr uint8_t kReadWrite = 2;

  explicit DosFiles(HostLink& host);
  ~DosFiles();  // closes the host files still open
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  DosResult Open(const std::string& path, uint8_t access_mode);    // a handle
  DosResult Create(const std::string& path, uint16_t attributes);  // a handle
  DosResult Close(uint16_t handle);
  DosResult Read(uint16_t handle, std::span<uint8_t> into);  // the count read
  // Writes all the bytes in one host write; writing no bytes to a file cuts it off at its
  // current position, as DOS does.
  DosResult Write(uint16_t handle, std::span<const uint8_t> bytes);  // the count written
  // Moves the file position: `origin` 0 from the start, 1 from the current position, 2 from
  // the end.
  DosResult Seek(uint16_t handle, uint8_t origin, int64_t offset);  // the new position

 private:
  static constexpr int kNoFile = -1;

  DosResult Adopt(int host_fd, HostLink::FileKind kind);  // gives the host file a handle
  DosResult ReadHost(uint16_t handle, std::span<uint8_t> into);
  int FileDescriptor(uint16_t handle) const;  // kNoFile unless `handle` is an open file

  HostLink& host_;
  std::array<int, kHandleCount> host_fds_;
  std::array<HostLink::FileKind, kHandleCount> kinds_{};
  // The UTF-8 text reading of a handle; null for a file read as its bytes.
  std::array<std::unique_ptr<Utf8TextReader>, kHandleCount> text_readers_;
};

}  // namespace pc
