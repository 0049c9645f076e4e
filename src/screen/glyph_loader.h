#pragma once

#include <array>
#include <cstdint>

// The codes the loader writes into the character generator, as a 256-bit set (code c is bit
// c mod 8 of byte c div 8): 01h-06h, 08h-0Ch, 10h, 11h, 1Ch, 1Dh and B4h-D7h, 51 codes. Codes
// outside it are never written.
inline constexpr std::array<uint8_t, 32> GlyphLoadSet = {
    0x7E, 0x1F, 0x03, 0x30, 0x00, 0x00, 0x00, 0x00,  // 00h-3Fh
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 40h-7Fh
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF,  // 80h-BFh
    0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,  // C0h-FFh
};

constexpr bool InGlyphLoadSet(uint8_t code) {
  return (GlyphLoadSet[code / 8] & (1u << (code % 8))) != 0;
}

// Writes every code of GlyphLoadSet from `table` (256 glyphs of `height` rows, 16 or 8) into
// character map block 0 of VGA plane 2.
void LoadGlyphSet(const uint8_t* table, uint8_t height);

// Writes `byte_count` bytes (an even count) from `source` into the 32-byte slot of `code` in
// plane 2, with interrupts off while the VGA is switched away from its text configuration.
void WriteGlyphSlot(uint8_t code, const uint8_t* source, uint16_t byte_count);
