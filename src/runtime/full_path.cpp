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
  // The root when DOS cannot report the directory, as the run-time's GetDir gives.
  return ExpandPath(name, DosCurrentDirectory().value_or("/"));
}

}  // namespace pc
