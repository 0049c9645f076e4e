/*
 * Serves a request from the free list of its size class first and carves it from the newest chunk
 * otherwise; Free pushes the block back on that same list.
 */
#include "platform/base/small_blocks.h"

#include <new>

void* SmallBlocks::Allocate(std::size_t size) noexcept {
  const std::size_t size_class = ClassOf(size);
  if (FreeBlock* block = free_[size_class]) {
    free_[size_class] = block->next;
    block->~FreeBlock();
    return block;
  }
  // A size of 9 to 16 gives class 1, so 16 bytes are carved.
  const std::size_t bytes = (size_class + 1) * kGranule;
  if (left_ < bytes) {
    std::unique_ptr<std::byte[]> chunk(new (std::nothrow) std::byte[kChunkSize]);
    if (chunk == nullptr) return nullptr;
    try {
      chunks_.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    next_ = chunks_.back().get();
    left_ = kChunkSize;
  }
  void* block = next_;
  next_ += bytes;
  left_ -= bytes;
  return block;
}

void SmallBlocks::Free(void* block, std::size_t size) noexcept {
  const std::size_t size_class = ClassOf(size);
  free_[size_class] = new (block) FreeBlock{free_[size_class]};
}
