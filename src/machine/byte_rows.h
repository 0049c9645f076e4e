#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {

// Rows of bytes to be written one after another: `count` rows of `width` bytes, row i at
// first + i * pitch. A pitch of 0 gives every row the same bytes.
struct ByteRows {
  const uint8_t* first;
  size_t width;
  size_t pitch;
  size_t count;

  std::span<const uint8_t> Row(size_t i) const { return {first + i * pitch, width}; }
};

}  // namespace pc
