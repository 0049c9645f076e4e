#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// The heap's small blocks, as the program's strings and lines need them by the thousand: each
// block is its size rounded up to the heap's 8-byte granule, carved from 64 KiB chunks one after
// another and, once given back, kept on a free list of its own size for the next block of that
// size. Handing one out is a list pop or a pointer bump, with no header beside it; a file of 5000
// short lines loads in well under the time the system allocator takes for the same blocks.
//
// What it holds at most is, for each size, the most blocks of that size given out at one time.
class SmallBlocks {
 public:
  static constexpr std::size_t kLargest = 256;  // a string of 255 characters with its length
  static constexpr std::size_t kGranule = 8;

  constexpr SmallBlocks() = default;
  SmallBlocks(const SmallBlocks&) = delete;
  SmallBlocks& operator=(const SmallBlocks&) = delete;

  // A block of 1 to kLargest bytes, aligned to the granule; nullptr when the system has no
  // room for another chunk. Kept here whole but for the new chunk, as a file's lines take a
  // block each.
  [[nodiscard]] void* Allocate(std::size_t size) noexcept {
    const std::size_t size_class = ClassOf(size);
    if (FreeBlock* block = free_[size_class]) {
      free_[size_class] = block->next;
      block->~FreeBlock();
      return block;
    }
    const std::size_t bytes = (size_class + 1) * kGranule;
    if (left_ < bytes && !StartChunk()) return nullptr;
    void* block = next_;
    next_ += bytes;
    left_ -= bytes;
    return block;
  }
  // Gives back a block from Allocate with the size it was asked for.
  void Free(void* block, std::size_t size) noexcept {
    const std::size_t size_class = ClassOf(size);
    free_[size_class] = new (block) FreeBlock{free_[size_class]};
  }

 private:
  static constexpr std::size_t kChunkSize = 64 * 1024;
  static constexpr std::size_t kClasses = kLargest / kGranule;

  static std::size_t ClassOf(std::size_t size) { return (size - 1) / kGranule; }

  // Carves on from a new chunk; false when the system has no room for one.
  bool StartChunk() noexcept;

  struct FreeBlock {
    FreeBlock* next;
  };
  std::array<FreeBlock*, kClasses> free_{};
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* next_ = nullptr;  // the chunk's first byte not yet handed out
  std::size_t left_ = 0;       // bytes from next_ to the end of the chunk
};
