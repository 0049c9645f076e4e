#include "machine/dos/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/dos/dos_errors.h"
#include "machine/dos/utf8_text_reader.h"
#include "machine/dos/utf8_text_setting.h"

namespace pc {

namespace {

constexpr uint8_t kAccessModeMask = 0x07;
constexpr uint16_t kReadOnlyAttribute = 0x01;

bool IsDevice(uint16_t handle) {
  return handle < DosFiles::kFirstFileHandle;
}

DosResult HostFailure() {
  return DosResult::Failed(DosErrorForErrno(errno));
}

// One write of all the bytes; a pipe or terminal that takes only part is given the rest.
DosResult WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return HostFailure();
    if (written == 0) break;
    done += static_cast<size_t>(written);
  }
  return DosResult::Ok(static_cast<uint32_t>(done));
}

// DOS reaches files; of the host's other kinds it takes only pipes, which read like files. A
// directory, a device or a socket is refused as DOS refuses a directory, before anything of it
// is opened or read: opening a device can block or act on it, and reading /dev/zero never ends.
bool IsFileOrPipe(const struct stat& status) {
  return S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode);
}

// A regular file of some size is on disk and gives its bytes at once. The kernel's files whose
// reads wait (/proc/kmsg) are regular files of no size, as an empty file is: both are waited
// for as a pipe is, which costs an empty file nothing and keeps the others from blocking in the
// read, deaf to termination requests.
HostLink::FileKind KindOf(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size > 0 ? HostLink::FileKind::kOnDisk
                                                       : HostLink::FileKind::kPipe;
}

}  // namespace

DosFiles::DosFiles(HostLink& host) : host_(host) {
  host_fds_.fill(kNoFile);
}

DosFiles::~DosFiles() {
  for (int fd : host_fds_) {
    if (fd != kNoFile) close(fd);
  }
}

DosResult DosFiles::Adopt(int host_fd, HostLink::FileKind kind) {
  for (uint16_t handle = kFirstFileHandle; handle < kHandleCount; ++handle) {
    if (host_fds_[handle] == kNoFile) {
      host_fds_[handle] = host_fd;
      kinds_[handle] = kind;
      return DosResult::Ok(handle);
    }
  }
  close(host_fd);
  return DosResult::Failed(dos_error::kTooManyOpenFiles);
}

int DosFiles::FileDescriptor(uint16_t handle) const {
  return handle < kHandleCount ? host_fds_[handle] : kNoFile;
}

DosResult DosFiles::Open(const std::string& path, uint8_t access_mode) {
  int flags = 0;
  switch (access_mode & kAccessModeMask) {
    case kReadOnly:
      flags = O_RDONLY;
      break;
    case kWriteOnly:
      flags = O_WRONLY;
      break;
    case kReadWrite:
      flags = O_RDWR;
      break;
    default:
      return DosResult::Failed(dos_error::kInvalidAccessCode);
  }
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && !IsFileOrPipe(status)) {
    return DosResult::Failed(dos_error::kAccessDenied);
  }
  // Opening a named pipe for reading waits until a writer opens it, in the open call, where no
  // termination request is taken. It is opened without that wait instead, and its first read
  // waits for the writer as every read of a pipe waits for its bytes.
  const bool pipe_to_read = S_ISFIFO(status.st_mode) && flags == O_RDONLY;
  const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | (pipe_to_read ? O_NONBLOCK : 0));
  if (fd < 0) return DosResult::Failed(DosErrorForPath(errno, path));
  // The path may have changed between the look and the open.
  if (fstat(fd, &status) != 0 || !IsFileOrPipe(status) ||
      (pipe_to_read && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)) {
    close(fd);
    return DosResult::Failed(dos_error::kAccessDenied);
  }
  const DosResult adopted = Adopt(fd, KindOf(status));
  if (adopted.ok() && flags == O_RDONLY && Utf8TextReading()) {
    text_readers_[adopted.value] = std::make_unique<Utf8TextReader>();
  }
  return adopted;
}

DosResult DosFiles::Create(const std::string& path, uint16_t attributes) {
  const mode_t mode = (attributes & kReadOnlyAttribute) != 0 ? 0444 : 0666;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return DosResult::Failed(DosErrorForPath(errno, path));
  // The path may name a pipe, which the file made stays; one not known is read as a pipe is.
  struct stat status {};
  if (fstat(fd, &status) != 0) status.st_mode = S_IFIFO;
  return Adopt(fd, KindOf(status));
}

DosResult DosFiles::Close(uint16_t handle) {
  // The standard devices belong to the host, which keeps them open.
  if (IsDevice(handle)) return DosResult::Ok(0);
  const int fd = FileDescriptor(handle);
  if (fd == kNoFile) return DosResult::Failed(dos_error::kInvalidHandle);
  host_fds_[handle] = kNoFile;
  text_readers_[handle].reset();
  if (close(fd) != 0 && errno != EINTR) return HostFailure();
  return DosResult::Ok(0);
}

DosResult DosFiles::Read(uint16_t handle, std::span<uint8_t> into) {
  if (handle < kHandleCount && text_readers_[handle] != nullptr) {
    return text_readers_[handle]->Read(
        into, [this, handle](std::span<uint8_t> bytes) { return ReadHost(handle, bytes); });
  }
  return ReadHost(handle, into);
}

DosResult DosFiles::ReadHost(uint16_t handle, std::span<uint8_t> into) {
  // The keyboard reaches the program through the BIOS, and the auxiliary port and the printer
  // have nothing to give: reading the devices finds the end at once.
  if (IsDevice(handle)) return DosResult::Ok(0);
  const int fd = FileDescriptor(handle);
  if (fd == kNoFile) return DosResult::Failed(dos_error::kInvalidHandle);
  ssize_t count;
  do {
    host_.WaitForFile(fd, kinds_[handle]);
    count = read(fd, into.data(), into.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) return HostFailure();
  return DosResult::Ok(static_cast<uint32_t>(count));
}

DosResult DosFiles::Write(uint16_t handle, std::span<const uint8_t> bytes) {
  if (handle == kStandardOutput) return WriteAll(STDOUT_FILENO, bytes);
  if (handle == kStandardError) return WriteAll(STDERR_FILENO, bytes);
  if (IsDevice(handle)) {
    return DosResult::Ok(static_cast<uint32_t>(bytes.size()));  // nobody listens there
  }
  const int fd = FileDescriptor(handle);
  if (fd == kNoFile) return DosResult::Failed(dos_error::kInvalidHandle);
  if (bytes.empty()) {
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(fd, position) != 0) return HostFailure();
    return DosResult::Ok(0);
  }
  return WriteAll(fd, bytes);
}

DosResult DosFiles::Seek(uint16_t handle, uint8_t origin, int64_t offset) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin > 2) return DosResult::Failed(dos_error::kInvalidFunction);
  if (IsDevice(handle)) return DosResult::Ok(0);
  const int fd = FileDescriptor(handle);
  if (fd == kNoFile) return DosResult::Failed(dos_error::kInvalidHandle);
  if (text_readers_[handle] != nullptr) text_readers_[handle]->Restart();
  const off_t position = lseek(fd, static_cast<off_t>(offset), kWhence[origin]);
  if (position < 0) {
    return DosResult::Failed(errno == EINVAL ? dos_error::kSeekError : DosErrorForErrno(errno));
  }
  return DosResult::Ok(static_cast<uint32_t>(position));
}

}  // namespace pc
