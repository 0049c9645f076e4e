#include "runtime/full_path.h"

#include <utility>

#include "machine/dos/dos_path.h"
#include "runtime/runtime.h"

namespace pc {

std::optional<std::string> DosCurrentDirectory() {
  ReportedDirectory reported = ReportCurrentDirectory();
  if (reported.memory_error != 0) RunError(reported.memory_error);
  return std::move(reported.path);
}

std::string ExpandPath(std::string_view name) {
  // A directory DOS cannot report has no full path to put in front: the name stays as given,
  // and the host looks it up from the directory it is in.
  const std::optional<std::string> directory = DosCurrentDirectory();
  if (!directory && !name.starts_with('/')) return std::string(name);
  return ExpandPath(name, directory.value_or("/"));
}

}  // namespace pc
