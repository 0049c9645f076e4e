#pragma once

#include <array>
#include <cstdint>

// The BIOS video modes whose text screen is copied at start-up, as a 256-bit set (mode m is bit
// m mod 8 of byte m div 8): the CGA/EGA/VGA text modes 0 to 3, monochrome mode 7, and 50h to 5Ah,
// the extended text modes of SVGA adapters.
inline constexpr std::array<uint8_t, 32> SavableModes = {0x8F, 0, 0, 0, 0,    0,
                                                         0,    0, 0, 0, 0xFF, 0x07};

constexpr bool IsSavableMode(uint8_t mode) {
  return (SavableModes[mode / 8] & (1u << (mode % 8))) != 0;
}

// The text memory segment of a BIOS video mode: B000h for monochrome mode 7, B800h otherwise.
constexpr uint16_t TextSegmentOfMode(uint8_t mode) {
  return mode == 7 ? 0xB000 : 0xB800;
}

// Returns once the VGA is not in vertical retrace (Input Status 1, port 3DAh, bit 3 clear).
// The wait is bounded: a monochrome adapter has no 3DAh, and an open bus reads as all ones, so
// the bit may never clear.
void WaitRetraceEnd();
