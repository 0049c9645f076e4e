#include "platform/base/memory.h"

#include <new>

namespace {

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
  void* block = ::operator new(size, std::nothrow);
  if (block != nullptr) budget.in_use += size;
  return block;
}

void* GetMem(std::size_t size) {
  void* block = ::operator new(size);
  budget.in_use += size;
  return block;
}

void MemFree(void* block, std::size_t size) {
  if (block == nullptr) return;
    // The sized release lets the sanitizers check that the size given back is the size taken;
    // compilers that leave sized deallocation off by default get the plain one.
#if defined(__cpp_sized_deallocation)
  ::operator delete(block, size);
#else
  ::operator delete(block);
#endif
  budget.in_use -= size;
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
