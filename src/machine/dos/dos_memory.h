#pragma once

#include <cstdint>
#include <map>

namespace pc {

// Conventional memory that DOS hands out in paragraphs (16 bytes) through INT 21h 48h and takes
// back through 49h: the region from segment 2000h up to the video window at A000h. Below it lie
// the vector table, the BIOS data area and the room a DOS kernel takes; nothing else of the
// machine lives in the region.
class DosMemory {
 public:
  static constexpr uint16_t kFirstSegment = 0x2000;
  static constexpr uint16_t kEndSegment = 0xA000;  // one past the last paragraph

  struct Allocation {
    uint16_t segment = 0;       // the block's first paragraph, 0 when it failed
    uint16_t largest_free = 0;  // when it failed: the largest block there is room for
  };

  // First fit: the lowest gap that holds `paragraphs` (at least one).
  [[nodiscard]] Allocation Allocate(uint16_t paragraphs);
  // Whether `segment` started a block, which is now free again.
  [[nodiscard]] bool Free(uint16_t segment);

 private:
  std::map<uint16_t, uint16_t> blocks_;  // first segment -> paragraphs
};

}  // namespace pc
