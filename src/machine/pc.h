#pragma once

// What program code calls to use the PC: software interrupts, I/O ports, memory, the
// interrupt flag and the display's glyph renderings, always on the current machine.

#include <cstdint>
#include <span>
#include <string>

#include "machine/byte_rows.h"
#include "machine/far_pointer.h"
#include "machine/glyph_renderings.h"
#include "machine/interrupt_handler.h"
#include "machine/registers.h"

namespace pc {

// Whether a machine stands to be used; every other call here needs one.
bool MachineExists();

void Intr(uint8_t number, Registers& regs);

uint8_t PortIn8(uint16_t port);
void PortOut8(uint16_t port, uint8_t value);
void PortOut16(uint16_t port, uint16_t value);

uint8_t Peek8(FarPointer p);
uint16_t Peek16(FarPointer p);
void Poke8(FarPointer p, uint8_t value);
void Poke16(FarPointer p, uint16_t value);
// Bytes at p, p + 1, ..., as that many Peek8s would read them.
void PeekBlock(FarPointer p, std::span<uint8_t> into);
// Bytes at p, p + 1, ..., as that many Poke8s would write them.
void PokeBlock(FarPointer p, std::span<const uint8_t> bytes);
// Row i of `rows` at p + i * pitch (the offset wrapping within the segment), each row as
// PokeBlock writes it, the first row first.
void PokeRows(FarPointer p, uint16_t pitch, const ByteRows& rows);

void DisableInterrupts();
void EnableInterrupts();

// Gives a C++ function an address that can stand in the interrupt vector table.
FarPointer RegisterInterruptHandler(std::string name, InterruptHandler handler);
// Calls a saved vector as an interrupt (PUSHF; CALL FAR), the way a handler chains.
void CallInterruptHandler(FarPointer handler, Registers& regs);

// Tells the display how a terminal shows a character generator shape (its pixel rows, top
// first) that the program has loaded in place of a stock one.
void RegisterGlyphRendering(std::span<const uint8_t> shape_rows, GlyphRendering rendering);

// BIOS data area fields, as program code reads them.
namespace bda {
inline constexpr FarPointer kVideoMode{0x0040, 0x0049};
inline constexpr FarPointer kColumns{0x0040, 0x004A};
inline constexpr FarPointer kCursorPositions{0x0040, 0x0050};
inline constexpr FarPointer kCursorShape{0x0040, 0x0060};
inline constexpr FarPointer kTickCount{0x0040, 0x006C};
inline constexpr FarPointer kRowsMinusOne{0x0040, 0x0084};
inline constexpr FarPointer kCharacterHeight{0x0040, 0x0085};
inline constexpr FarPointer kShiftFlags{0x0040, 0x0017};
inline constexpr FarPointer kShiftFlags2{0x0040, 0x0018};
inline constexpr FarPointer kKeyboardHead{0x0040, 0x001A};
inline constexpr FarPointer kKeyboardTail{0x0040, 0x001C};
inline constexpr FarPointer kKeyboardBufferStart{0x0040, 0x0080};
inline constexpr FarPointer kKeyboardBufferEnd{0x0040, 0x0082};
inline constexpr FarPointer kKeyboardFlags3{0x0040, 0x0096};  // E0 prefix seen, enhanced kbd
}  // namespace bda

}  // namespace pc
