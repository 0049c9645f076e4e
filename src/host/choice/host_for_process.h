#pragma once

#include <memory>

#include "host/process/process_host.h"

namespace host {

// The terminal host when standard input and output are a terminal, otherwise the detached
// host (no display; waiting for input ends the process).
std::unique_ptr<ProcessHost> MakeHostForProcess();

}  // namespace host
