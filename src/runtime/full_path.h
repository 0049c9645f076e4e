#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The current directory as DOS reports it, made absolute again; none when DOS cannot report it
// (the directory was removed, or its path is too long). DOS having no conventional memory left
// for the answer is run-time error <DOS error code>. Needs the current machine.
std::optional<std::string> DosCurrentDirectory();

// The full path for a file name, as DOS expands it (ExpandPath in machine/dos/dos_path.h),
// relative to the current directory that DOS reports; when DOS cannot report it, a name that is
// not absolute is given back as it is, for the host to look up from its own current directory.
std::string ExpandPath(std::string_view name);

}  // namespace pc
