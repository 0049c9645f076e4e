#pragma once

#include <cstdint>
#include <string_view>

// The widest line a view can draw.
inline constexpr int MaxViewWidth = 132;

// A line of screen cells (character in the low byte, attribute in the high byte) that a view
// fills and then writes with WriteLine or WriteBuf. Writes past the last cell are dropped.
class TDrawBuffer {
 public:
  static constexpr int kCells = MaxViewWidth;

  // `count` cells from `indent` get character `c` and attribute `attr`; a zero character or a
  // zero attribute leaves that half of the cells as it was.
  void MoveChar(int indent, char c, uint8_t attr, int count);
  // The characters of `str` from `indent`; a zero attribute keeps the cells' attributes.
  void MoveStr(int indent, std::string_view str, uint8_t attr);
  // `str` with "~" switching between the low byte of `attrs` (normal) and its high byte
  // (highlight); the tildes take no cell.
  void MoveCStr(int indent, std::string_view str, uint16_t attrs);
  // `count` characters from `source`; a zero attribute keeps the cells' attributes.
  void MoveBuf(int indent, const void* source, uint8_t attr, int count);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, char c);

  uint16_t& operator[](int index) { return data[index]; }
  const uint16_t& operator[](int index) const { return data[index]; }

  uint16_t data[kCells] = {};
};

// The number of cells `str` takes when drawn by MoveCStr: its length without the tildes.
int CStrLen(std::string_view str);
