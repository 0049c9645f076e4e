#pragma once

#include <cstdint>
#include <string>

// File attribute of a directory entry (TSearchRec::Attr).
inline constexpr uint8_t faDirectory = 0x10;

// The local date and time of an entry's last change, as the run-time unpacks a DOS file time,
// with the year in full (no limit at 2107). Year 0 when the time could not be read.
struct TFileTime {
  uint16_t Year = 0;
  uint8_t Month = 0;  // 1 to 12
  uint8_t Day = 0;
  uint8_t Hour = 0;
  uint8_t Min = 0;
  uint8_t Sec = 0;

  bool Known() const { return Year != 0; }
};

// One entry of a directory as the file dialog lists it: the attributes, the time of the last
// change, the size in bytes (beyond 4 GiB too) and the name in the machine's code page.
struct TSearchRec {
  uint8_t Attr = 0;
  TFileTime Time;
  uint64_t Size = 0;
  std::string Name;

  bool IsDirectory() const { return (Attr & faDirectory) != 0; }
};
