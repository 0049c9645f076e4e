/*
 * Replaces the chunk Allocate carves from; on failure next_ and left_ keep the old chunk's
 * remainder usable.
 */
#include "platform/base/small_blocks.h"

bool SmallBlocks::StartChunk() noexcept {
  std::unique_ptr<std::byte[]> chunk(new (std::nothrow) std::byte[kChunkSize]);
  if (chunk == nullptr) return false;
  try {
    chunks_.push_back(std::move(chunk));
  } catch (const std::bad_alloc&) {
    return false;
  }
  next_ = chunks_.back().get();
  left_ = kChunkSize;
  return true;
}
