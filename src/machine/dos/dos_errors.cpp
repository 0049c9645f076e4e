/*
 * Translates host errno values into DOS error codes by a linear search of a table, with general
 * failure for a value it lacks. When the path is known, a missing file gets a second look: the
 * host is asked whether its directory exists, which decides between file and path not found.
 */
#include "machine/dos/dos_errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace pc {

namespace {

struct ErrnoMapping {
  int host_errno;
  uint16_t dos_error;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, dos_error::kFileNotFound},       {ENOTDIR, dos_error::kPathNotFound},
    {ENAMETOOLONG, dos_error::kPathNotFound}, {ELOOP, dos_error::kPathNotFound},
    {EMFILE, dos_error::kTooManyOpenFiles},   {ENFILE, dos_error::kTooManyOpenFiles},
    {EACCES, dos_error::kAccessDenied},       {EPERM, dos_error::kAccessDenied},
    {EISDIR, dos_error::kAccessDenied},       {ENOTEMPTY, dos_error::kAccessDenied},
    {EBADF, dos_error::kInvalidHandle},       {ENOMEM, dos_error::kInsufficientMemory},
    {EINVAL, dos_error::kInvalidAccessCode},  {EXDEV, dos_error::kNotSameDevice},
    {EROFS, dos_error::kWriteProtected},      {ESPIPE, dos_error::kSeekError},
    {EBUSY, dos_error::kSharingViolation},    {ETXTBSY, dos_error::kSharingViolation},
    {ENOSPC, dos_error::kDiskFull},           {EEXIST, dos_error::kFileExists},
};

// stat follows symbolic links, so a link to a directory counts; any failure of the call counts as
// no directory.
bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The directory part of `path`, as the host resolves it: "." for a bare name, "/" for a name
// in the root.
std::string DirectoryOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace

uint16_t DosErrorForErrno(int host_errno) {
  for (const ErrnoMapping& mapping : kErrnoMappings) {
    if (mapping.host_errno == host_errno) return mapping.dos_error;
  }
  return dos_error::kGeneralFailure;
}

uint16_t DosErrorForPath(int host_errno, std::string_view path) {
  // With /a missing, ENOENT for /a/b.txt gives 3; with /a there, it gives 2. `host_errno` is a
  // copy, so the stat call cannot disturb it.
  if (host_errno == ENOENT && !IsDirectory(DirectoryOf(path))) return dos_error::kPathNotFound;
  return DosErrorForErrno(host_errno);
}

}  // namespace pc
