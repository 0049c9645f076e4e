#include "platform/base/memory.h"

#include <new>

namespace heap_internals {

constinit Budget budget;
constinit NeverTakenApart small;

void* LargeBlock(std::size_t size) {
  return ::operator new(size, std::nothrow);
}

}  // namespace heap_internals

using heap_internals::budget;
using heap_internals::IsSmall;
using heap_internals::small;

void InitMemory() {
  budget.pool_set_up = true;
}

void DoneMemory() {
  budget.pool_set_up = false;
}

void* GetMem(std::size_t size) {
  void* block = IsSmall(size) ? small.blocks.Allocate(size) : ::operator new(size);
  if (block == nullptr) throw std::bad_alloc();
  budget.in_use += size;
  return block;
}

void MemFree(void* block, std::size_t size) {
  if (block == nullptr) return;
  budget.in_use -= size;
  if (IsSmall(size)) return small.blocks.Free(block, size);
    // The sized release lets the sanitizers check that the size given back is the size taken;
    // compilers that leave sized deallocation off by default get the plain one.
#if defined(__cpp_sized_deallocation)
  ::operator delete(block, size);
#else
  ::operator delete(block);
#endif
}

std::size_t MaxAvail() {
  return budget.Available();
}

bool LowMemory() {
  return budget.limit < budget.in_use + budget.ReservedPool();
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
