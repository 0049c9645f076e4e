#pragma once

#include <compare>
#include <cstdint>

namespace pc {

// A real-mode address: segment and offset, 16 bits each.
struct FarPointer {
  uint16_t segment = 0;
  uint16_t offset = 0;

  // The 20-bit physical address; the sum wraps at 1 MiB as on an 8086.
  constexpr uint32_t Linear() const { return ((uint32_t{segment} << 4) + offset) & 0xFFFFF; }
  constexpr FarPointer operator+(uint16_t bytes) const {
    return {segment, static_cast<uint16_t>(offset + bytes)};
  }
  constexpr bool IsNil() const { return segment == 0 && offset == 0; }
  constexpr auto operator<=>(const FarPointer&) const = default;
};

}  // namespace pc
