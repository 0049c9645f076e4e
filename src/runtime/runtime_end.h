#pragma once

// What the run-time's signal and terminate handlers share with its exit chain.

#include "machine/far_pointer.h"

namespace pc::runtime_end {

// Marks the end of the process as begun; returns whether it had begun already.
bool Begin();

// Runs the exit chain, the give-back and the report, then ends the process with `ExitCode`.
// `flush_stdio` is false when a signal may have struck inside stdio. An exception escaping an
// exit procedure here is an error during the end, which terminates at once.
[[noreturn]] void Finish(bool flush_stdio) noexcept;

// The far address that stands for host code address `code` in the report; never nil.
FarPointer CodeAddress(const void* code);

}  // namespace pc::runtime_end
