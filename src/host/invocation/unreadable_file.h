#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The line a Linux program writes on standard error for a file it cannot read, such as
// "viewer: notes.txt: No such file or directory\n", with the name as given; none when the file
// can be read. The file is looked at as DOS opens it: `name` made absolute from
// `current_directory` with "." and ".." resolved on the name, and of what is there only a
// regular file or a pipe taken. Nothing is opened, so a pipe's writer does not see a reader
// come and go.
std::optional<std::string> UnreadableFileLine(std::string_view name,
                                              std::string_view current_directory);

// The same from the process's current directory.
std::optional<std::string> UnreadableFileLine(std::string_view name);

}  // namespace host
