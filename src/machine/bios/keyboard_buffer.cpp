/*
 * Keeps key codes in a ring whose pointers live in the machine's memory and are read afresh on
 * use. Put moves the tail and Remove the head, both wrapping through Advance. Reset comes first,
 * since it writes the start and end words the others rely on.
 */
#include "machine/bios/keyboard_buffer.h"

#include "machine/devices/memory.h"
#include "machine/pc.h"

namespace pc {

namespace {
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kPowerOnStart = 0x001E;
constexpr uint16_t kPowerOnEnd = 0x003E;
}  // namespace

uint16_t KeyboardBuffer::Word(uint16_t offset) {
  return memory_.Read16(FarPointer{kBiosDataSegment, offset});
}

void KeyboardBuffer::SetWord(uint16_t offset, uint16_t value) {
  memory_.Write16(FarPointer{kBiosDataSegment, offset}, value);
}

void KeyboardBuffer::Reset() {
  memory_.Write16(bda::kKeyboardBufferStart, kPowerOnStart);
  memory_.Write16(bda::kKeyboardBufferEnd, kPowerOnEnd);
  memory_.Write16(bda::kKeyboardHead, kPowerOnStart);
  memory_.Write16(bda::kKeyboardTail, kPowerOnStart);
}

uint16_t KeyboardBuffer::Advance(uint16_t position) {
  const auto next = static_cast<uint16_t>(position + 2);
  // From 003Ch the next position would be 003Eh, the power-on end, so it wraps to 001Eh.
  return next >= memory_.Read16(bda::kKeyboardBufferEnd) ? memory_.Read16(bda::kKeyboardBufferStart)
                                                         : next;
}

bool KeyboardBuffer::Put(uint16_t key_code) {
  const uint16_t tail = memory_.Read16(bda::kKeyboardTail);
  if (!HasRoom()) return false;
  const uint16_t next = Advance(tail);
  SetWord(tail, key_code);
  memory_.Write16(bda::kKeyboardTail, next);
  return true;
}

bool KeyboardBuffer::HasRoom() {
  // A tail one step behind the head counts as full, so 16 slots hold 15 keys; filling the last
  // would make head equal tail and look empty.
  return Advance(memory_.Read16(bda::kKeyboardTail)) != memory_.Read16(bda::kKeyboardHead);
}

std::optional<uint16_t> KeyboardBuffer::Peek() {
  const uint16_t head = memory_.Read16(bda::kKeyboardHead);
  if (head == memory_.Read16(bda::kKeyboardTail)) return std::nullopt;
  return Word(head);
}

void KeyboardBuffer::Remove() {
  const uint16_t head = memory_.Read16(bda::kKeyboardHead);
  if (head == memory_.Read16(bda::kKeyboardTail)) return;
  memory_.Write16(bda::kKeyboardHead, Advance(head));
}

void KeyboardBuffer::Clear() {
  // Using the start word, not the power-on constant, keeps a moved buffer in its place.
  const uint16_t start = memory_.Read16(bda::kKeyboardBufferStart);
  memory_.Write16(bda::kKeyboardHead, start);
  memory_.Write16(bda::kKeyboardTail, start);
}

}  // namespace pc
