#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "host/terminal/cp437.h"
#include "host/terminal/frame.h"

namespace pc {
class GlyphRenderings;
class DisplaySource;
}  // namespace pc

namespace host {

// How one character code is shown at the moment: its cell in attribute 0, and whether the
// rendering of its shape swaps foreground and background.
struct CodeLook {
  TerminalCell cell;
  bool reverse = false;
};

using CodeLookTable = std::array<CodeLook, 256>;

// How each of the 256 codes is shown: as its code page 437 character unless its shape in the
// display's character generator differs from `stock_font` and a rendering is registered for
// the shape it has (its common text where the rendering has one and the terminal does not
// draw the symbols for legacy computing); on a terminal sent only 7-bit characters, each code
// as that set has it and no rendering, which is UTF-8. The table is kept from frame to frame and
// worked out again only when anything it comes from has changed: comparing 256 shapes and looking
// them up costs more than the rest of a frame, and the shapes change only when a program
// loads a font.
class CodeLooks {
 public:
  const CodeLookTable& For(const pc::DisplaySource& display, const pc::GlyphRenderings& renderings,
                           std::span<const uint8_t> stock_font, bool legacy_symbols,
                           TerminalCharset charset);
  // How many times the table came out different from the one before: a reader that kept this
  // with a frame knows whether the frame's cells still show as the table says.
  uint64_t changes() const { return changes_; }

 private:
  // Everything the table was worked out from.
  struct Source {
    const pc::DisplaySource* display = nullptr;
    uint64_t shapes_changes = 0;
    int character_height = 0;
    const pc::GlyphRenderings* renderings = nullptr;
    uint64_t renderings_changes = 0;
    const uint8_t* stock_font = nullptr;
    size_t stock_font_size = 0;
    bool legacy_symbols = false;
    TerminalCharset charset = TerminalCharset::kUtf8;
    bool operator==(const Source&) const = default;
  };

  std::optional<Source> source_;
  CodeLookTable table_;
  uint64_t changes_ = 0;
};

}  // namespace host
