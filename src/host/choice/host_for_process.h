#pragma once

#include <unistd.h>

#include <memory>

#include "host/process/process_host.h"

namespace host {

// The terminal host when `input_fd` (standard input, or the controlling terminal for text
// piped in) and standard output are a terminal, otherwise the detached host (no display;
// waiting for input ends the process). A negative `input_fd` stands for a controlling
// terminal that could not be opened.
std::unique_ptr<ProcessHost> MakeHostForProcess(int input_fd = STDIN_FILENO);

}  // namespace host
