#pragma once

#include <chrono>
#include <string_view>

namespace host {

// Finds the answers to primary device-attributes queries (CSI ? ... c) in the raw bytes a
// terminal sends, however the reads split them. Every terminal answers that query, and answers
// its queries in the order they came, so the answer to one sent last says that the answers to
// the queries before it are in too. It allocates nothing, so that it serves the give-back, which
// may run in a signal handler.
class DeviceAttributesScanner {
 public:
  // The number of answers that end in `bytes`.
  int Count(std::string_view bytes);

 private:
  enum class State : unsigned char { kText, kEscape, kBracket, kFields };
  State state_ = State::kText;
};

// Reads what the terminal on `input_fd` sends and drops it until `answers` device-attributes
// answers have come or `patience` has passed, so that answers still on their way when the
// terminal is given back never reach the program that reads it next (a shell's command line).
void DropUntilAnswered(int input_fd, int answers, std::chrono::milliseconds patience);

}  // namespace host
