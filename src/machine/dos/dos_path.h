#pragma once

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

// The current directory as DOS reports it (INT 21h 47h), made absolute again; none when DOS
// cannot report it (the directory was removed, or its path is too long). Needs the current
// machine.
std::optional<std::string> DosCurrentDirectory();

// The same, relative to the current directory that DOS reports (INT 21h 47h); when DOS cannot
// report it, a name that is not absolute is given back as it is, for the host to look up from
// its own current directory. Used by program code, so it needs the current machine.
std::string ExpandPath(std::string_view name);

}  // namespace pc
