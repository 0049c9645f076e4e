/*
 * Stores the text geometry and lends out the planes, from which a cell's character and attribute
 * are read. Memory and port reads answer 0xFF.
 */
#include "machine/vga.h"

namespace pc {

Vga::Vga(HostLink& host, MachineLog& log) : host_(host), log_(log) {}
uint8_t Vga::ReadByte(uint32_t) { return 0xFF; }
void Vga::WriteByte(uint32_t, uint8_t) {}
uint8_t Vga::In(uint16_t) { return 0xFF; }
void Vga::Out(uint16_t, uint8_t) {}
void Vga::SetGeometry(const TextGeometry& geometry) { geometry_ = geometry; }
// Cells lie two bytes apart, so cell 81 is at offset 162; the mask wraps at 64 KiB, so cell 32768
// reads offset 0.
uint8_t Vga::CharacterAt(int cell) const { return planes_[0][(cell * 2) & 0xFFFF]; }
uint8_t Vga::AttributeAt(int cell) const { return planes_[1][(cell * 2) & 0xFFFF]; }
std::array<uint8_t, Vga::kGlyphSlotBytes> Vga::GlyphSlot(uint8_t) const { return {}; }
std::span<const uint8_t> Vga::Plane(int plane) const { return planes_[plane]; }
// The plane must be 0 to 3. Writes through the span do not raise change_count_, so the caller must
// call MarkChanged for the host to notice them.
std::span<uint8_t> Vga::MutablePlane(int plane) { return planes_[plane]; }
bool Vga::blink_enabled() const { return true; }
Vga::Cursor Vga::cursor() const { return {}; }

}  // namespace pc
