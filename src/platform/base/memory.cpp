#include "platform/base/memory.h"

#include <new>

#include "platform/base/small_blocks.h"

namespace {

// Under the address sanitizer every block comes from the system allocator, which checks each
// release's size and every use after it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSmallBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSmallBlocks = false;
#else
constexpr bool kSmallBlocks = true;
#endif
#else
constexpr bool kSmallBlocks = true;
#endif

bool IsSmall(std::size_t size) {
  return kSmallBlocks && size > 0 && size <= SmallBlocks::kLargest;
}

// Never taken apart: strings may still be given back by the last exit procedures and static
// destructors; the chunks go back to the system with the process.
SmallBlocks& Small() {
  static auto& blocks = *new SmallBlocks;
  return blocks;
}

struct Budget {
  std::size_t limit = DefaultHeapLimit;
  std::size_t pool_size = DefaultSafetyPoolSize;
  std::size_t in_use = 0;
  bool pool_set_up = false;
};

Budget budget;

std::size_t ReservedPool() {
  return budget.pool_set_up ? budget.pool_size : 0;
}

}  // namespace

void InitMemory() {
  budget.pool_set_up = true;
}

void DoneMemory() {
  budget.pool_set_up = false;
}

void* MemAlloc(std::size_t size) {
  if (size == 0 || size > MaxAvail()) return nullptr;
  void* block = IsSmall(size) ? Small().Allocate(size) : ::operator new(size, std::nothrow);
  if (block != nullptr) budget.in_use += size;
  return block;
}

void* GetMem(std::size_t size) {
  void* block = IsSmall(size) ? Small().Allocate(size) : ::operator new(size);
  if (block == nullptr) throw std::bad_alloc();
  budget.in_use += size;
  return block;
}

void MemFree(void* block, std::size_t size) {
  if (block == nullptr) return;
  budget.in_use -= size;
  if (IsSmall(size)) return Small().Free(block, size);
    // The sized release lets the sanitizers check that the size given back is the size taken;
    // compilers that leave sized deallocation off by default get the plain one.
#if defined(__cpp_sized_deallocation)
  ::operator delete(block, size);
#else
  ::operator delete(block);
#endif
}

std::size_t MaxAvail() {
  const std::size_t usable = budget.in_use + ReservedPool();
  return budget.limit > usable ? budget.limit - usable : 0;
}

bool LowMemory() {
  return budget.limit < budget.in_use + ReservedPool();
}

std::size_t MemoryInUse() {
  return budget.in_use;
}

void SetHeapLimit(std::size_t limit) {
  budget.limit = limit;
}

std::size_t HeapLimit() {
  return budget.limit;
}

void SetSafetyPoolSize(std::size_t size) {
  budget.pool_size = size;
}

std::size_t SafetyPoolSize() {
  return budget.pool_size;
}
