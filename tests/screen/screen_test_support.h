#pragma once

// What the screen tests share: the DOS screen a user had before the program started, read and
// written through the machine as a DOS program would.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine_log.h"
#include "machine/pc.h"

namespace screen_test {

inline uint16_t BiosVideoMode() {
  return pc::Peek8(pc::bda::kVideoMode);
}
inline int BiosColumns() {
  return pc::Peek16(pc::bda::kColumns);
}
inline int BiosRows() {
  return pc::Peek8(pc::bda::kRowsMinusOne) + 1;
}
inline uint16_t TextSegment() {
  return BiosVideoMode() == 7 ? 0xB000 : 0xB800;
}

inline std::vector<uint16_t> TextCells() {
  std::vector<uint16_t> cells;
  for (int cell = 0; cell < BiosColumns() * BiosRows(); ++cell) {
    cells.push_back(pc::Peek16({TextSegment(), static_cast<uint16_t>(cell * 2)}));
  }
  return cells;
}

inline void WriteTextCell(int column, int row, uint8_t character, uint8_t attribute) {
  const auto offset = static_cast<uint16_t>((row * BiosColumns() + column) * 2);
  pc::Poke16({TextSegment(), offset}, static_cast<uint16_t>(character | (attribute << 8)));
}

inline void WriteText(int column, int row, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    WriteTextCell(column + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), attribute);
  }
}

// Every cell different from its neighbours, every character code and many attributes.
inline void FillWithPattern() {
  for (int row = 0; row < BiosRows(); ++row) {
    for (int column = 0; column < BiosColumns(); ++column) {
      const int cell = row * BiosColumns() + column;
      WriteTextCell(column, row, static_cast<uint8_t>(cell * 7 + 3),
                    static_cast<uint8_t>(cell * 13 + 1));
    }
  }
}

struct CursorState {
  uint16_t shape;
  uint16_t position;  // row high, column low
  bool operator==(const CursorState&) const = default;
};

inline CursorState ReadCursor() {
  pc::Registers regs;
  regs.set_ah(0x03);
  pc::Intr(0x10, regs);
  return {regs.cx, regs.dx};
}

inline void SetCursor(CursorState cursor) {
  pc::Registers shape;
  shape.set_ah(0x01);
  shape.cx = cursor.shape;
  pc::Intr(0x10, shape);
  pc::Registers position;
  position.set_ah(0x02);
  position.dx = cursor.position;
  pc::Intr(0x10, position);
}

// The machine log as short words, for checking the order of steps: "int10 1003" for a software
// interrupt with its AX, and "glyphs" for each run of glyph writes (sequencer writes with
// interrupts off).
inline std::vector<std::string> Trace(const pc::MachineLog& log) {
  using Kind = pc::MachineLog::Kind;
  std::vector<std::string> trace;
  bool interrupts_off = false;
  for (const auto& entry : log.entries()) {
    if (entry.kind == Kind::kInterruptsOff || entry.kind == Kind::kInterruptsOn) {
      interrupts_off = entry.kind == Kind::kInterruptsOff;
    } else if (entry.kind == Kind::kPortWrite16 && entry.port_or_vector == 0x3C4 &&
               interrupts_off) {
      if (trace.empty() || trace.back() != "glyphs") trace.push_back("glyphs");
    } else if (entry.kind == Kind::kInterrupt) {
      char word[16];
      std::snprintf(word, sizeof word, "int%02x %04X", entry.port_or_vector, entry.value);
      trace.push_back(word);
    }
  }
  return trace;
}

}  // namespace screen_test
