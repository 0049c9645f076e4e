#pragma once

#include <functional>

#include "machine/registers.h"

namespace pc {

// What runs when an interrupt is raised through a vector: a C++ function given the registers,
// which it reads and changes as an x86 handler would.
using InterruptHandler = std::function<void(Registers&)>;

}  // namespace pc
