#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/small_blocks.h"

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
[[nodiscard]] inline void* MemAlloc(std::size_t size);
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

// What MemAlloc's common path needs, kept here so that a block a line costs no call.
namespace heap_internals {

// Under the address sanitizer every block comes from the system allocator, which checks each
// release's size and every use after it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSmallBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSmallBlocks = false;
#else
inline constexpr bool kSmallBlocks = true;
#endif
#else
inline constexpr bool kSmallBlocks = true;
#endif

constexpr bool IsSmall(std::size_t size) {
  return kSmallBlocks && size > 0 && size <= SmallBlocks::kLargest;
}

struct Budget {
  std::size_t limit = DefaultHeapLimit;
  std::size_t pool_size = DefaultSafetyPoolSize;
  std::size_t in_use = 0;
  bool pool_set_up = false;

  std::size_t ReservedPool() const { return pool_set_up ? pool_size : 0; }
  std::size_t Available() const {
    const std::size_t usable = in_use + ReservedPool();
    return limit > usable ? limit - usable : 0;
  }
};

// Never taken apart: strings may still be given back by the last exit procedures and static
// destructors; the chunks go back to the system with the process. Set up before the program
// runs, so that no use has to ask whether it is.
union NeverTakenApart {
  constexpr NeverTakenApart() : blocks() {}
  ~NeverTakenApart() {}
  SmallBlocks blocks;
};

extern constinit Budget budget;
extern constinit NeverTakenApart small;

// A block from the system allocator; nullptr when it has none.
void* LargeBlock(std::size_t size);

}  // namespace heap_internals

inline void* MemAlloc(std::size_t size) {
  using namespace heap_internals;
  if (size == 0 || size > budget.Available()) return nullptr;
  void* block = IsSmall(size) ? small.blocks.Allocate(size) : LargeBlock(size);
  if (block != nullptr) budget.in_use += size;
  return block;
}
