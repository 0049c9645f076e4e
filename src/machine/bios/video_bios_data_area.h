#pragma once

#include <cstdint>

#include "machine/far_pointer.h"

// The video fields of the BIOS data area (segment 0040h) beyond the ones program code reads.
namespace pc::bda_video {

inline constexpr FarPointer kPageSize{0x0040, 0x004C};   // word: bytes per display page
inline constexpr FarPointer kPageStart{0x0040, 0x004E};  // word: offset of the active page
inline constexpr FarPointer kActivePage{0x0040, 0x0062};
inline constexpr FarPointer kCrtcBase{0x0040, 0x0063};     // word: 3D4h colour, 3B4h mono
inline constexpr FarPointer kModeControl{0x0040, 0x0065};  // CGA mode register image
inline constexpr FarPointer kEgaControl{0x0040, 0x0087};   // bit 7: last mode set kept memory
inline constexpr FarPointer kVgaModeSet{0x0040, 0x0089};   // bits 7 and 4: scan lines

inline constexpr uint8_t kModeControlBlink = 0x20;
inline constexpr uint8_t kEgaControlKeptMemory = 0x80;
inline constexpr uint8_t kEgaControlNoCursorEmulation = 0x01;
inline constexpr int kCursorPages = 8;

}  // namespace pc::bda_video
