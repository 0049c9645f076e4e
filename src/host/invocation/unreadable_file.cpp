#include "host/invocation/unreadable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "machine/dos/dos_path.h"

namespace host {

namespace {

// DOS refuses any kind of file but these two as access denied; a directory has a reason of its
// own that every Linux program gives.
std::optional<std::string> WhyUnreadable(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return "Not a regular file";
  if (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return std::nullopt;
}

// The line for `name`, looked at as the host path `path`.
std::optional<std::string> LineFor(std::string_view name, const std::string& path) {
  const std::optional<std::string> reason = WhyUnreadable(path);
  if (!reason) return std::nullopt;
  return "viewer: " + std::string(name) + ": " + *reason + "\n";
}

}  // namespace

std::optional<std::string> UnreadableFileLine(std::string_view name,
                                              std::string_view current_directory) {
  return LineFor(name, pc::ExpandPath(name, current_directory));
}

std::optional<std::string> UnreadableFileLine(std::string_view name) {
  char directory[PATH_MAX];
  // A current directory with no path to give leaves the name as given, as DOS leaves it, for
  // the host to look up from where it is.
  if (getcwd(directory, sizeof directory) == nullptr) return LineFor(name, std::string(name));
  return UnreadableFileLine(name, directory);
}

}  // namespace host
