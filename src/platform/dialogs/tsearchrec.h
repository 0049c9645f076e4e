#pragma once

#include <cstdint>
#include <string>

// File attribute of a directory entry (TSearchRec::Attr).
inline constexpr uint8_t faDirectory = 0x10;

// One entry of a directory as the file dialog lists it: the attributes, the time of the last
// change in the packed DOS form (date in the high word: years since 1980 in bits 9-15, month
// 5-8, day 0-4; time in the low word: hours 11-15, minutes 5-10, seconds / 2 0-4), the size in
// bytes and the name.
struct TSearchRec {
  uint8_t Attr = 0;
  uint32_t Time = 0;
  uint32_t Size = 0;
  std::string Name;

  bool IsDirectory() const { return (Attr & faDirectory) != 0; }
};
