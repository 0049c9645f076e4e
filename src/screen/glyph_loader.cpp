#include "screen/glyph_loader.h"

#include <span>

#include "machine/pc.h"
#include "screen/video_mode.h"

namespace {

constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kGraphicsController = 0x3CE;
constexpr uint16_t kCharacterGeneratorSegment = 0xA000;
constexpr uint16_t kGlyphSlotBytes = 32;

// Each register write is one 16-bit OUT: index in the low byte, value in the high byte.
constexpr uint16_t Register(uint8_t index, uint8_t value) {
  return static_cast<uint16_t>(index | (value << 8));
}

// Sequencer 02h Map Mask, 04h Memory Mode; graphics controller 04h Read Map Select,
// 05h Graphics Mode, 06h Miscellaneous.
void SelectPlane2() {
  pc::PortOut16(kSequencer, Register(0x02, 0x04));           // write plane 2 only
  pc::PortOut16(kSequencer, Register(0x04, 0x07));           // sequential, chain-4 off
  pc::PortOut16(kGraphicsController, Register(0x04, 0x02));  // read plane 2
  pc::PortOut16(kGraphicsController, Register(0x05, 0x00));  // write mode 0, odd/even off
  pc::PortOut16(kGraphicsController, Register(0x06, 0x00));  // A000h, 128 KiB, no chaining
}

// The Miscellaneous register's memory map select has to match the text window the mode uses:
// B800h for the colour modes (0Eh), B000h for monochrome mode 7 (0Ah). Leaving a mode 7 screen
// with its window at B800h would send every later text write past the display.
uint8_t TextMiscellaneous() {
  return pc::Peek8(pc::bda::kVideoMode) == 7 ? 0x0A : 0x0E;
}

void RestoreTextConfiguration() {
  pc::PortOut16(kSequencer, Register(0x02, 0x03));           // planes 0 and 1
  pc::PortOut16(kSequencer, Register(0x04, 0x03));           // odd/even addressing
  pc::PortOut16(kGraphicsController, Register(0x04, 0x00));  // read plane 0
  pc::PortOut16(kGraphicsController, Register(0x05, 0x10));  // odd/even
  pc::PortOut16(kGraphicsController, Register(0x06, TextMiscellaneous()));
}

}  // namespace

void WriteGlyphSlot(uint8_t code, const uint8_t* source, uint16_t byte_count) {
  const pc::FarPointer slot{kCharacterGeneratorSegment,
                            static_cast<uint16_t>(code * kGlyphSlotBytes)};
  pc::DisableInterrupts();
  SelectPlane2();
  // The words go as one block: with plane 2 mapped sequentially, a block lands in the slot as
  // its words one after another would, and the adapter decodes its registers once for it.
  pc::PokeBlock(slot, std::span(source, byte_count & ~1u));
  RestoreTextConfiguration();
  pc::EnableInterrupts();
}

void LoadGlyphSet(const uint8_t* table, uint8_t height) {
  const uint16_t stride = height == 16 ? 16 : 8;
  WaitRetraceEnd();
  for (int code = 0; code < 256; ++code) {
    if (!InGlyphLoadSet(static_cast<uint8_t>(code))) continue;
    WriteGlyphSlot(static_cast<uint8_t>(code), table + code * stride, height);
  }
}
