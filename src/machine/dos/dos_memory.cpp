#include "machine/dos/dos_memory.h"

#include <algorithm>

namespace pc {

DosMemory::Allocation DosMemory::Allocate(uint16_t paragraphs) {
  const uint32_t wanted = std::max<uint32_t>(paragraphs, 1);
  uint32_t largest = 0;
  uint32_t gap_start = kFirstSegment;
  // The gaps lie before each block and after the last one, up to the end of the region.
  for (auto next = blocks_.begin();; ++next) {
    const uint32_t gap_end = next == blocks_.end() ? kEndSegment : next->first;
    const uint32_t gap = gap_end - gap_start;
    if (gap >= wanted) {
      blocks_.emplace(static_cast<uint16_t>(gap_start), static_cast<uint16_t>(wanted));
      return {static_cast<uint16_t>(gap_start), 0};
    }
    largest = std::max(largest, gap);
    if (next == blocks_.end()) return {0, static_cast<uint16_t>(largest)};
    gap_start = uint32_t{next->first} + next->second;
  }
}

bool DosMemory::Free(uint16_t segment) {
  return blocks_.erase(segment) == 1;
}

}  // namespace pc
