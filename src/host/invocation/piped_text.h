#pragma once

#include <string_view>

namespace host {

// Text piped in ("some-command | viewer") is shown as the file: the program is given standard
// input by this name, which DOS opens as the pipe (or the file) it is, and the keys and the
// mouse come from the controlling terminal instead.
inline constexpr std::string_view kStandardInputName = "/dev/stdin";

// Whether the program is to show standard input: it names no file (`argument_count` is 1),
// standard input is a pipe or a regular file, and standard output is a terminal to show it on.
// A terminal, a device such as /dev/null or a socket on standard input is no text piped in.
bool ShowsPipedText(int argument_count);

// The controlling terminal, opened for reading and writing; -1 when the process has none.
int OpenControllingTerminal();

}  // namespace host
