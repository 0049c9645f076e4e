/*
 * Fills a line of 16-bit screen cells, changing the character half or the attribute half of a cell
 * and leaving the other half alone. The Move methods clip at both ends: positions left of cell 0
 * are passed over while the source still advances, and those from kCells on are dropped.
 */
#include "platform/base/tdrawbuffer.h"

namespace {

uint16_t WithChar(uint16_t cell, uint8_t c) {
  return static_cast<uint16_t>((cell & 0xFF00) | c);
}
uint16_t WithAttr(uint16_t cell, uint8_t attr) {
  return static_cast<uint16_t>((cell & 0x00FF) | (uint16_t{attr} << 8));
}

}  // namespace

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kCells; ++i) {
    if (i < 0) continue;
    if (c != 0) data[i] = WithChar(data[i], static_cast<uint8_t>(c));
    if (attr != 0) data[i] = WithAttr(data[i], attr);
  }
}

void TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  MoveBuf(indent, str.data(), attr, static_cast<int>(str.size()));
}

void TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  // With attrs 0x1F07, text outside tildes gets 0x07 and text between them 0x1F.
  const uint8_t colors[2] = {static_cast<uint8_t>(attrs & 0xFF), static_cast<uint8_t>(attrs >> 8)};
  int highlight = 0;
  int i = indent;
  for (char c : str) {
    if (c == '~') {
      // Skipping the increment of i keeps the tilde from taking a cell: "~F~ile" fills four cells,
      // the first highlighted.
      highlight ^= 1;
      continue;
    }
    if (i >= kCells) break;
    if (i >= 0) {
      data[i] = WithChar(data[i], static_cast<uint8_t>(c));
      if (colors[highlight] != 0) data[i] = WithAttr(data[i], colors[highlight]);
    }
    ++i;
  }
}

void TDrawBuffer::MoveBuf(int indent, const void* source, uint8_t attr, int count) {
  const auto* bytes = static_cast<const uint8_t*>(source);
  for (int k = 0; k < count && indent + k < kCells; ++k) {
    const int i = indent + k;
    // With an indent of -2, the third byte lands in cell 0.
    if (i < 0) continue;
    data[i] = WithChar(data[i], bytes[k]);
    if (attr != 0) data[i] = WithAttr(data[i], attr);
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
  for (char c : str) {
    if (c != '~') ++length;
  }
  return length;
}
