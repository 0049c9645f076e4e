/*
 * Builds a table from character code to terminal cell and keeps it under a key made of its inputs.
 * For compares the present key with the stored one, has LookOfCodes build a fresh table on a
 * mismatch, and raises the change count only when the contents differ. The reference it returns is
 * to the kept table, so a later call can change what the caller sees through it.
 */
#include "host/terminal/code_looks.h"

#include <algorithm>

#include "host/terminal/cp437.h"
#include "machine/display_source.h"
#include "machine/glyph_renderings.h"

namespace host {

namespace {

CodeLookTable LookOfCodes(const pc::DisplaySource& display, const pc::GlyphRenderings& renderings,
                          std::span<const uint8_t> stock_font, bool legacy_symbols,
                          TerminalCharset charset) {
  const auto height = static_cast<size_t>(display.geometry().character_height);
  CodeLookTable looks;
  for (int code = 0; code < 256; ++code) {
    CodeLook& look = looks[static_cast<size_t>(code)];
    look.cell = TerminalCell(Cp437ForTerminal(static_cast<uint8_t>(code), charset), Pen{0});
    if (charset != TerminalCharset::kUtf8) continue;
    const auto offset = static_cast<size_t>(code) * height;
    // A shape taller than a glyph slot, or a stock font that ends before this code, cannot be
    // compared, and the cell set above stands. At height 16, code 41h needs stock bytes 1040 to
    // 1055.
    if (height > pc::DisplaySource::kGlyphSlotBytes || stock_font.size() < offset + height)
      continue;
    const auto slot = display.GlyphSlot(static_cast<uint8_t>(code));
    const std::span<const uint8_t> shape(slot.data(), height);
    if (std::equal(shape.begin(), shape.end(), stock_font.begin() + static_cast<long>(offset))) {
      continue;
    }
    // A changed shape with no rendering registered also keeps its code page 437 character.
    if (const pc::GlyphRendering* rendering = renderings.Find(shape)) {
      const bool common = !legacy_symbols && !rendering->common_text.empty();
      look.cell = TerminalCell(common ? rendering->common_text : rendering->text, Pen{0});
      look.reverse = rendering->reverse;
    }
  }
  return looks;
}

}  // namespace

const CodeLookTable& CodeLooks::For(const pc::DisplaySource& display,
                                    const pc::GlyphRenderings& renderings,
                                    std::span<const uint8_t> stock_font, bool legacy_symbols,
                                    TerminalCharset charset) {
  // The font is compared by address and size, not by its bytes, so these must not change in place;
  // the display and the renderings report their changes through counters.
  const Source source{&display,
                      display.shapes_change_count(),
                      display.geometry().character_height,
                      &renderings,
                      renderings.change_count(),
                      stock_font.data(),
                      stock_font.size(),
                      legacy_symbols,
                      charset};
  if (source_ != source) {
    const CodeLookTable table =
        LookOfCodes(display, renderings, stock_font, legacy_symbols, charset);
    const auto same = [](const CodeLook& a, const CodeLook& b) {
      return a.cell == b.cell && a.reverse == b.reverse;
    };
    // The first table counts as a change, having none before it.
    if (!source_ || !std::equal(table.begin(), table.end(), table_.begin(), same)) {
      table_ = table;
      ++changes_;
    }
    // Stored even when the table came out equal, or each later call would build it again.
    source_ = source;
  }
  return table_;
}

}  // namespace host
