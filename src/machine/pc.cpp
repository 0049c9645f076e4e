/*
 * Gives program code plain functions for the PC's interrupts, ports and memory, each passing its
 * work to a part of the current machine. The machine is looked up afresh on each call, so calls
 * follow a change of current machine and no reference is kept between them.
 */
#include "machine/pc.h"

#include <array>
#include <utility>

#include "machine/machine.h"

namespace pc {

bool MachineExists() {
  return Machine::Exists();
}

// The caller's registers go in by reference, so the handler's results come back in the same
// object.
void Intr(uint8_t number, Registers& regs) {
  Machine::Current().interrupts().Raise(number, regs);
}

uint8_t PortIn8(uint16_t port) {
  return Machine::Current().ports().In8(port);
}

void PortOut8(uint16_t port, uint8_t value) {
  Machine::Current().ports().Out8(port, value);
}

void PortOut16(uint16_t port, uint16_t value) {
  Machine::Current().ports().Out16(port, value);
}

uint8_t Peek8(FarPointer p) {
  return Machine::Current().memory().Read8(p);
}

uint16_t Peek16(FarPointer p) {
  return Machine::Current().memory().Read16(p);
}

void Poke8(FarPointer p, uint8_t value) {
  Machine::Current().memory().Write8(p, value);
}

// A word that does not cross the segment's end goes as a block of its two bytes, so that one
// inside the video window is decoded once rather than once a byte.
void Poke16(FarPointer p, uint16_t value) {
  Memory& memory = Machine::Current().memory();
  // At offset FFFF the second byte has no place after the first in the segment, so the memory's
  // own word write handles it.
  if (p.offset == 0xFFFF) {
    memory.Write16(p, value);
    return;
  }
  // Low byte first, as x86 stores a word: 0x1F41 puts 41 at p and 1F at p + 1, in text memory the
  // character A with attribute 1F.
  const std::array<uint8_t, 2> bytes{static_cast<uint8_t>(value & 0xFF),
                                     static_cast<uint8_t>(value >> 8)};
  memory.WriteBlock(p, bytes);
}

void PeekBlock(FarPointer p, std::span<uint8_t> into) {
  Machine::Current().memory().ReadBlock(p, into);
}

void PokeBlock(FarPointer p, std::span<const uint8_t> bytes) {
  Machine::Current().memory().WriteBlock(p, bytes);
}

void PokeRows(FarPointer p, uint16_t pitch, const ByteRows& rows) {
  Machine::Current().memory().WriteRows(p, pitch, rows);
}

void DisableInterrupts() {
  Machine::Current().interrupts().Disable();
}

void EnableInterrupts() {
  Machine::Current().interrupts().Enable();
}

// The address belongs to the machine current at this moment, since each machine has its own
// Interrupts.
FarPointer RegisterInterruptHandler(std::string name, InterruptHandler handler) {
  return Machine::Current().interrupts().RegisterHandler(std::move(name), std::move(handler));
}

// Goes by the address given and not by a vector number, so a handler that has replaced a vector
// can call the saved one without entering itself again.
void CallInterruptHandler(FarPointer handler, Registers& regs) {
  Machine::Current().interrupts().CallHandler(handler, regs);
}

void RegisterGlyphRendering(std::span<const uint8_t> shape_rows, GlyphRendering rendering) {
  Machine::Current().glyph_renderings().Register(shape_rows, std::move(rendering));
}

}  // namespace pc
