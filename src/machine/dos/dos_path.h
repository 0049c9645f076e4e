#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The full path for a file name, in the way DOS expands a name to a full path, on host paths:
// a name that is not absolute is put behind `current_directory` (an absolute path); "." steps
// are dropped, and a ".." step takes away the step before it (at the root there is none to
// take); repeated slashes count as one, and a slash at the end is dropped except for the root.
// Letters keep their case, since host file systems tell them apart. Nothing is looked up on
// the host: the expansion works on the name alone, as DOS's does.
std::string ExpandPath(std::string_view name, std::string_view current_directory);

// What DOS reports as the current directory (INT 21h 47h), asked in a block of conventional
// memory that DOS hands out (48h, 49h). Needs the current machine.
struct ReportedDirectory {
  // The directory, made absolute again; none when DOS cannot report it (the directory was
  // removed, or its path is too long) or gave no memory for the answer.
  std::optional<std::string> path;
  // The DOS error when no conventional memory was left for the answer; 0 otherwise.
  uint16_t memory_error = 0;
};
ReportedDirectory ReportCurrentDirectory();

}  // namespace pc
