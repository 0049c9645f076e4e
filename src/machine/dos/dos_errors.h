#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

// DOS error codes as INT 21h returns them in AX with the carry flag set.
namespace dos_error {
inline constexpr uint16_t kInvalidFunction = 0x01;
inline constexpr uint16_t kFileNotFound = 0x02;
inline constexpr uint16_t kPathNotFound = 0x03;
inline constexpr uint16_t kTooManyOpenFiles = 0x04;
inline constexpr uint16_t kAccessDenied = 0x05;
inline constexpr uint16_t kInvalidHandle = 0x06;
inline constexpr uint16_t kInsufficientMemory = 0x08;
inline constexpr uint16_t kInvalidMemoryBlock = 0x09;
inline constexpr uint16_t kInvalidAccessCode = 0x0C;
inline constexpr uint16_t kInvalidDrive = 0x0F;
inline constexpr uint16_t kNotSameDevice = 0x11;
inline constexpr uint16_t kWriteProtected = 0x13;
inline constexpr uint16_t kSeekError = 0x19;
inline constexpr uint16_t kGeneralFailure = 0x1F;
inline constexpr uint16_t kSharingViolation = 0x20;
inline constexpr uint16_t kDiskFull = 0x27;
inline constexpr uint16_t kFileExists = 0x50;
}  // namespace dos_error

// The DOS error for a host errno value; what DOS has no number for is a general failure.
uint16_t DosErrorForErrno(int host_errno);

// The DOS error for a host errno value met while using `path`: a file that is missing is
// "file not found" only when its directory exists, and "path not found" otherwise.
uint16_t DosErrorForPath(int host_errno, std::string_view path);

}  // namespace pc
