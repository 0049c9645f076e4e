/*
 * Fills a row of 16-bit screen cells with characters and attributes, changing either half of a
 * cell or both. Writes are clipped to the row on both sides. Where MoveChar or MoveBuf knows both
 * halves, a helper writes whole cells in groups of eight; otherwise each old cell is read and one
 * half replaced.
 */
#include "platform/base/tdrawbuffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Eight cells, and the eight characters they are made from: the runs of a row are written eight
// cells at a time.
using Cells8 = uint16_t __attribute__((vector_size(16)));
using Chars8 = uint8_t __attribute__((vector_size(8)));
constexpr int kLane = 8;

Cells8 EightOf(uint16_t cell) {
  return Cells8{cell, cell, cell, cell, cell, cell, cell, cell};
}

// Nineteen cells go as two groups of eight and three singles. memcpy is used because cells + i
// need not be aligned for a vector. A count of zero or less writes nothing, which covers runs
// clipped away entirely.
void FillCells(uint16_t* cells, int count, uint16_t cell) {
  const Cells8 eight = EightOf(cell);
  int i = 0;
  for (; i + kLane <= count; i += kLane) std::memcpy(cells + i, &eight, sizeof eight);
  for (; i < count; ++i) cells[i] = cell;
}

// Cells of the characters `chars` in attribute `attr`.
void CellsOfChars(uint16_t* cells, const uint8_t* chars, int count, uint8_t attr) {
  const auto high = static_cast<uint16_t>(attr << 8);
  const Cells8 highs = EightOf(high);
  int i = 0;
  for (; i + kLane <= count; i += kLane) {
    Chars8 eight;
    std::memcpy(&eight, chars + i, sizeof eight);
    // Each byte widens to 16 bits with a zero upper half, ready for the attribute: 0x41 with 0x1F
    // gives 0x1F41.
    const Cells8 made = __builtin_convertvector(eight, Cells8) | highs;
    std::memcpy(cells + i, &made, sizeof made);
  }
  for (; i < count; ++i) cells[i] = static_cast<uint16_t>(chars[i] | high);
}

uint16_t WithChar(uint16_t cell, uint8_t c) {
  return static_cast<uint16_t>((cell & 0xFF00) | c);
}
uint16_t WithAttr(uint16_t cell, uint8_t attr) {
  return static_cast<uint16_t>((cell & 0x00FF) | (uint16_t{attr} << 8));
}

}  // namespace

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  // An indent of -3 with a count of 10 leaves cells 0 to 6; 130 with 5 leaves 130 and 131.
  const int first = std::max(indent, 0);
  const int end = std::min(indent + std::max(count, 0), kCells);
  // The test for what is written is made once a run rather than once a cell.
  const auto character = static_cast<uint8_t>(c);
  if (character != 0 && attr != 0) {
    FillCells(data + first, end - first, WithAttr(character, attr));
  } else if (character != 0) {
    for (int i = first; i < end; ++i) data[i] = WithChar(data[i], character);
  } else if (attr != 0) {
    for (int i = first; i < end; ++i) data[i] = WithAttr(data[i], attr);
  }
}

void TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  MoveBuf(indent, str.data(), attr, static_cast<int>(str.size()));
}

void TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  const uint8_t colors[2] = {static_cast<uint8_t>(attrs & 0xFF), static_cast<uint8_t>(attrs >> 8)};
  int highlight = 0;
  int i = indent;
  for (char c : str) {
    if (c == '~') {
      highlight ^= 1;
      continue;
    }
    if (i >= kCells) break;
    // Columns left of the buffer still advance i, so the visible part of a partly hidden string
    // keeps its place.
    if (i >= 0) {
      data[i] = WithChar(data[i], static_cast<uint8_t>(c));
      if (colors[highlight] != 0) data[i] = WithAttr(data[i], colors[highlight]);
    }
    ++i;
  }
}

void TDrawBuffer::MoveBuf(int indent, const void* source, uint8_t attr, int count) {
  const auto* bytes = static_cast<const uint8_t*>(source);
  const int first = std::max(indent, 0);
  const int end = std::min(indent + std::max(count, 0), kCells);
  if (attr != 0) {
    // Characters that fall left of cell 0 are skipped in the source too: with an indent of -3,
    // cell 0 takes bytes[3].
    CellsOfChars(data + first, bytes + (first - indent), end - first, attr);
  } else {
    for (int i = first; i < end; ++i) data[i] = WithChar(data[i], bytes[i - indent]);
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kCells) data[indent] = WithAttr(data[indent], attr);
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < kCells) {
    data[indent] = WithChar(data[indent], static_cast<uint8_t>(c));
  }
}

int CStrLen(std::string_view str) {
  int length = 0;
  // "~F~ile" counts as 4.
  for (char c : str) {
    if (c != '~') ++length;
  }
  return length;
}
