#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// Runs a program directly (no shell; found on PATH), with no input and its errors discarded,
// and returns what it wrote to standard output when it ended successfully. A program that has
// not finished within a second is stopped and counts as failed.
std::optional<std::string> CommandOutput(const std::vector<std::string>& arguments);

}  // namespace host
