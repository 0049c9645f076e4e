// The video BIOS's character generator functions (INT 10h AH=11h) and its ROM fonts.

#include <algorithm>
#include <array>
#include <span>

#include "machine/bios/rom_font.h"
#include "machine/bios/video_bios.h"
#include "machine/devices/interrupts.h"
#include "machine/devices/memory.h"
#include "machine/devices/vga.h"
#include "machine/pc.h"

namespace pc {

namespace {

// Where the eight character map blocks start in plane 2 (VGA Sequencer Character Map Select:
// blocks 0-3 at 16 KiB steps, blocks 4-7 between them).
constexpr std::array<uint32_t, 8> kMapBlockOffsets{0x0000, 0x4000, 0x8000, 0xC000,
                                                   0x2000, 0x6000, 0xA000, 0xE000};

// A ROM font's glyphs as they lie in the ROM's tables: the rows of glyph c start at
// c * stride + first_row.
struct RomGlyphs {
  std::span<const uint8_t> bytes;
  size_t stride;
  size_t first_row;
  size_t rows;

  std::span<const uint8_t> Glyph(size_t code) const {
    return bytes.subspan(code * stride + first_row, rows);
  }
};

// The 8x14 font is the 8x16 one without its top and bottom rows, which the 16-row shapes
// leave empty for just this.
RomGlyphs RomGlyphsOfHeight(int height) {
  if (height == 8) return {RomFont8(), 8, 0, 8};
  if (height == 14) return {RomFont16(), 16, 1, 14};
  return {RomFont16(), 16, 0, 16};
}

}  // namespace

void VideoBios::InstallRomImage() {
  const auto copy = [this](FarPointer at, std::span<const uint8_t> bytes) {
    memory_.WriteBlock(at, bytes);
  };
  copy(kFont16Address, RomFont16());
  copy(kFont8Address, RomFont8());
  const RomGlyphs font14 = RomGlyphsOfHeight(14);
  for (size_t code = 0; code < kRomFontCodes; ++code) {
    copy(kFont14Address + static_cast<uint16_t>(code * font14.rows), font14.Glyph(code));
  }
  // The shape lists that replace 8-pixel glyphs in 9-pixel modes: none, just the terminating 0.
  memory_.Write8(kNoAlternateShapes, 0);
  // INT 1Fh points at the upper 128 shapes of the 8x8 font, INT 43h at the graphics font.
  interrupts_.SetVector(0x1F, kFont8UpperHalfAddress);
  interrupts_.SetVector(0x43, kFont8Address);
}

// Copies each ROM glyph of `height` rows (16 for a height the ROM has no font of) into the
// 32-byte slots of a character map block; the rows below the glyph are cleared.
void VideoBios::LoadRomFont(int height, int block) {
  const RomGlyphs font = RomGlyphsOfHeight(height);
  Vga& vga = vga_;
  auto plane = vga.MutablePlane(2);
  const uint32_t base = kMapBlockOffsets[static_cast<size_t>(block & 7)];
  constexpr auto kSlotBytes = static_cast<size_t>(Vga::kGlyphSlotBytes);
  for (size_t code = 0; code < 256; ++code) {
    const auto slot = plane.subspan(base + code * kSlotBytes, kSlotBytes);
    const auto glyph = font.Glyph(code);
    std::fill(std::copy(glyph.begin(), glyph.end(), slot.begin()), slot.end(), 0);
  }
  vga.MarkChanged();
}

// What the VGA BIOS does after loading a font with the 1Xh functions: the character height
// becomes the font's, and the rows are as many as the mode's scan lines hold (the 8-row font
// gives 50 rows on the 400-line screen of mode 3, 43 on a 350-line one).
void VideoBios::FitRowsToFont(int height) {
  TextScreen screen = screen_;
  screen.character_height = height;
  screen.rows = std::clamp(screen.display_lines / height, 1, MaxRows(screen.columns));
  Enter(screen);
  ProgramCursorShape();
  ProgramCursorLocation();
}

// Function 1100h/1110h: CX shapes of BH bytes each from ES:BP, starting at code DX, into map
// block BL.
void VideoBios::LoadUserFont(const Registers& regs) {
  const int height = regs.bh();
  if (height == 0 || height > Vga::kGlyphSlotBytes) return;
  Vga& vga = vga_;
  auto plane = vga.MutablePlane(2);
  const uint32_t base = kMapBlockOffsets[regs.bl() & 7u];
  FarPointer source{regs.es, regs.bp};
  for (int i = 0; i < regs.cx; ++i) {
    const uint32_t slot =
        base + ((regs.dx + static_cast<uint32_t>(i)) & 0xFF) * Vga::kGlyphSlotBytes;
    for (int row = 0; row < height; ++row) {
      plane[slot + static_cast<uint32_t>(row)] = memory_.Read8(source);
      source = source + 1;
    }
  }
  vga.MarkChanged();
}

void VideoBios::CharacterGenerator(Registers& regs) {
  switch (regs.al()) {
    case 0x00:
      LoadUserFont(regs);
      break;
    case 0x10:
      LoadUserFont(regs);
      if (regs.bh() != 0 && regs.bh() <= Vga::kGlyphSlotBytes) FitRowsToFont(regs.bh());
      break;
    case 0x01:
      LoadRomFont(14, regs.bl());
      break;
    case 0x04:
      LoadRomFont(16, regs.bl());
      break;
    case 0x02:
      LoadRomFont(8, regs.bl());
      break;
    case 0x11:
      LoadRomFont(14, regs.bl());
      FitRowsToFont(14);
      break;
    case 0x14:
      LoadRomFont(16, regs.bl());
      FitRowsToFont(16);
      break;
    case 0x12:
      LoadRomFont(8, regs.bl());
      FitRowsToFont(8);
      break;
    case 0x30:
      FontInformation(regs);
      break;
    default:
      Warn("character generator function", regs.ax);
      break;
  }
}

// Function 1130h: CX character height, DL rows minus 1, ES:BP the font that BH names.
void VideoBios::FontInformation(Registers& regs) {
  FarPointer font;
  switch (regs.bh()) {
    case 0x00:
      font = interrupts_.Vector(0x1F);
      break;
    case 0x01:
      font = interrupts_.Vector(0x43);
      break;
    case 0x02:
      font = kFont14Address;
      break;
    case 0x06:
      font = kFont16Address;
      break;
    case 0x03:
      font = kFont8Address;
      break;
    case 0x04:
      font = kFont8UpperHalfAddress;
      break;
    case 0x05:
    case 0x07:
      font = kNoAlternateShapes;
      break;
    default:
      Warn("font information", static_cast<uint16_t>(regs.bx));
      return;
  }
  regs.cx = memory_.Read16(bda::kCharacterHeight);
  regs.set_dl(memory_.Read8(bda::kRowsMinusOne));
  regs.es = font.segment;
  regs.bp = font.offset;
}

}  // namespace pc
