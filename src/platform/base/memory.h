#pragma once

#include <cstddef>
#include <cstdint>

// The program's heap as a budget: every block MemAlloc hands out counts against HeapLimit, and
// a safety pool of SafetyPoolSize bytes at its top is kept back for the framework itself, so
// that running short shows up as LowMemory before anything fails.
//
// The budget is this program's own accounting; tests lower HeapLimit (SetHeapLimit) to reach
// the out-of-memory paths. The default leaves room for the largest text the viewer keeps (5000
// lines of 255 characters, each with its length byte) with the views and dialogs beside it.

inline constexpr std::size_t DefaultHeapLimit = 2 * 1024 * 1024;
inline constexpr std::size_t DefaultSafetyPoolSize = 4096;

// Starts and ends the accounting; InitMemory sets up the safety pool.
void InitMemory();
void DoneMemory();

// A block of `size` bytes, or nullptr when handing it out would cut into the safety pool.
[[nodiscard]] void* MemAlloc(std::size_t size);
// A block of `size` bytes for the framework's own use (heap strings): counted like MemAlloc's
// blocks, but allowed to use the safety pool, which LowMemory then reports.
[[nodiscard]] void* GetMem(std::size_t size);
// Gives back a block of `size` bytes from MemAlloc or GetMem; nullptr is accepted.
void MemFree(void* block, std::size_t size);

// The largest block MemAlloc would hand out now (the pool not counted).
std::size_t MaxAvail();
// True when the safety pool is no longer whole.
bool LowMemory();

// Accounting: the bytes handed out, and the limit they may reach (pool included).
std::size_t MemoryInUse();
void SetHeapLimit(std::size_t limit);
std::size_t HeapLimit();
void SetSafetyPoolSize(std::size_t size);
std::size_t SafetyPoolSize();
