#pragma once

#include <optional>
#include <string_view>

namespace host {

// The host's own switches, taken only as the first argument and only as written: "--help"
// answers with the host's usage text, "--version" with "viewer X.Y.Z". Either is printed on
// standard output and the process ends with 0 before any machine is made. Every other
// argument, the program's own usage switches among them, goes to the program; a file named
// "--help" is reached as "./--help".
std::optional<std::string_view> HostSwitchAnswer(std::string_view first_argument);

}  // namespace host
