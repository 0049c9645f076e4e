#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "machine/glyph_renderings.h"

namespace pc {

// What the machine's display shows, as a host reads it to present the screen: the text cells
// (character and attribute) at the display's address, the character generator's shapes, the
// cursor, the blink switch, how a terminal shows the shapes the program redefined, and a count
// that grows whenever any of it changes.
class DisplaySource {
 public:
  static constexpr int kGlyphSlotBytes = 32;  // pixel rows a character generator slot holds

  // The largest text screen the display shows: the framework's widest view, and as many rows
  // as fit in the 32 KiB text window, up to the 256 that the BIOS data area's byte of rows less
  // one (0040:0084, and DL of the font information) can tell a program.
  static constexpr int kMaxColumns = 132;
  static constexpr int kMaxRows = 256;
  static constexpr int MaxRows(int columns) { return std::min(kMaxRows, 0x8000 / (columns * 2)); }

  struct TextGeometry {
    int columns = 80;
    int rows = 25;
    int character_height = 16;  // pixel rows of a character cell
    bool monochrome = false;    // mode 7: attributes are monochrome, window at B000
    bool operator==(const TextGeometry&) const = default;
  };

  struct Cursor {
    int row = 0;
    int column = 0;
    uint8_t start_line = 0;  // CRTC Cursor Start (bits 0-4)
    uint8_t end_line = 0;    // CRTC Cursor End (bits 0-4)
    bool visible = true;     // CRTC Cursor Start bit 5 clear
  };

  // What one text cell holds: its character code and its attribute.
  struct CellCode {
    uint8_t character = 0;
    uint8_t attribute = 0;
  };

  virtual ~DisplaySource() = default;

  virtual const TextGeometry& geometry() const = 0;
  // A cell is row x columns + column.
  virtual uint8_t CharacterAt(int cell) const = 0;
  virtual uint8_t AttributeAt(int cell) const = 0;
  // The cells from `first` on, as many as `into` holds: a row at a time rather than a call for
  // each character and attribute.
  virtual void ReadCells(int first, std::span<CellCode> into) const = 0;
  // The shape of a character code, top row first.
  virtual std::array<uint8_t, kGlyphSlotBytes> GlyphSlot(uint8_t code) const = 0;
  virtual bool blink_enabled() const = 0;
  virtual Cursor cursor() const = 0;
  virtual const GlyphRenderings& glyph_renderings() const = 0;
  // Grows whenever anything that changes the picture is written; the host compares it to know
  // whether there is anything to present.
  virtual uint64_t change_count() const = 0;
  // Grows whenever the shapes may have changed (a write that reaches the character generator,
  // or a new character height); a host that keeps how each code looks works it out again only
  // then.
  virtual uint64_t shapes_change_count() const = 0;
};

}  // namespace pc
