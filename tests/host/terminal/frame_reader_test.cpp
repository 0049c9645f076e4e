#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/terminal/frame_reader.h"
#include "machine/glyph_renderings.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

using host::ColourDepth;
using host::Pen;
using host::TerminalCell;

constexpr uint8_t kCorner = 0xC9;
const std::vector<uint8_t> kCornerShape{0xFF, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0,
                                        0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0};

// Loads the corner's shape through the CPU window, with plane 2 mapped as a font loader maps
// it, and puts the registers back for text.
void LoadCornerThroughTheWindow() {
  for (const uint16_t write : {0x0402, 0x0704}) pc::PortOut16(0x3C4, write);
  for (const uint16_t write : {0x0204, 0x0005, 0x0006}) pc::PortOut16(0x3CE, write);
  pc::PokeBlock({0xA000, static_cast<uint16_t>(kCorner * 32)}, kCornerShape);
  for (const uint16_t write : {0x0302, 0x0304}) pc::PortOut16(0x3C4, write);
  for (const uint16_t write : {0x0004, 0x1005, 0x0E06}) pc::PortOut16(0x3CE, write);
}

// A reader keeps the codes' looks between frames, so each way a look can change after a frame
// was read must reach the next frame: a shape loaded by the program, a rendering registered
// for a shape already loaded, and the terminal's drawing of the legacy symbols.
TEST(FrameReader, ShowsWhatChangedTheLooksAfterAFrameWasRead) {
  struct Case {
    const char* name;
    bool shape_loaded_first;
    bool registered_first;
    std::function<void(pc::GlyphRenderings&, bool& legacy_symbols)> change;
    const char* shown_after;
  };
  const Case cases[] = {
      {"a shape loaded through the window", false, true,
       [](pc::GlyphRenderings&, bool&) { LoadCornerThroughTheWindow(); }, "\U0001FB7D"},
      {"a rendering registered", true, false,
       [](pc::GlyphRenderings& renderings, bool&) {
         renderings.Register(kCornerShape, {"\U0001FB7D", true, "\u259B"});
       },
       "\U0001FB7D"},
      {"the legacy symbols no longer drawn", true, true,
       [](pc::GlyphRenderings&, bool& legacy_symbols) { legacy_symbols = false; }, "\u259B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::HeadlessHost headless;
    pc::Vga& vga = headless.machine().vga();
    vga.SetGeometry({1, 1, 16, false});
    const std::vector<uint8_t> stock(256 * 16, 0x00);
    std::fill_n(vga.MutablePlane(2).begin(), 256 * 32, 0x00);
    if (c.shape_loaded_first) LoadCornerThroughTheWindow();
    pc::GlyphRenderings renderings;
    if (c.registered_first) renderings.Register(kCornerShape, {"\U0001FB7D", true, "\u259B"});
    vga.MutablePlane(0)[0] = kCorner;
    vga.MutablePlane(1)[0] = 0x70;
    bool legacy_symbols = true;
    host::FrameReader reader;
    const bool redefined_first = c.shape_loaded_first && c.registered_first;
    EXPECT_EQ(reader.Read(vga, renderings, stock, ColourDepth::kAnsi16, legacy_symbols).At(0, 0),
              redefined_first ? TerminalCell("\U0001FB7D", Pen{0x70, true})
                              : TerminalCell("╔", Pen{0x70}));
    c.change(renderings, legacy_symbols);
    EXPECT_EQ(reader.Read(vga, renderings, stock, ColourDepth::kAnsi16, legacy_symbols).At(0, 0),
              TerminalCell(c.shown_after, Pen{0x70, true}));
  }
}

}  // namespace
