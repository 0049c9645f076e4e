#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/terminal/cp437.h"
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

// What a frame is read with besides the display.
struct ReadWith {
  pc::GlyphRenderings renderings;
  bool legacy_symbols = true;
  host::TerminalCharset charset = host::TerminalCharset::kUtf8;
};

// A reader keeps the codes' looks between frames, so each way a look can change after a frame
// was read must reach the next frame: a shape loaded by the program, a rendering registered
// for a shape already loaded, the terminal's drawing of the legacy symbols and its character
// set.
TEST(FrameReader, ShowsWhatChangedTheLooksAfterAFrameWasRead) {
  const TerminalCell rendered("\U0001FB7D", Pen{0x70, true});
  struct Case {
    const char* name;
    bool shape_loaded_first;
    bool registered_first;
    std::function<void(ReadWith&)> change;
    TerminalCell shown_after;
  };
  const Case cases[] = {
      {"a shape loaded through the window", false, true,
       [](ReadWith&) { LoadCornerThroughTheWindow(); }, rendered},
      {"a rendering registered", true, false,
       [](ReadWith& with) {
         with.renderings.Register(kCornerShape, {"\U0001FB7D", true, "\u259B"});
       },
       rendered},
      {"the legacy symbols no longer drawn", true, true,
       [](ReadWith& with) { with.legacy_symbols = false; },
       TerminalCell("\u259B", Pen{0x70, true})},
      {"a terminal sent only 7-bit characters", true, true,
       [](ReadWith& with) { with.charset = host::TerminalCharset::kDecGraphics; },
       TerminalCell(host::Cp437ForTerminal(kCorner, host::TerminalCharset::kDecGraphics),
                    Pen{0x70})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::HeadlessHost headless;
    pc::Vga& vga = headless.machine().vga();
    vga.SetGeometry({1, 1, 16, false});
    const std::vector<uint8_t> stock(256 * 16, 0x00);
    std::fill_n(vga.MutablePlane(2).begin(), 256 * 32, 0x00);
    if (c.shape_loaded_first) LoadCornerThroughTheWindow();
    ReadWith with;
    if (c.registered_first) with.renderings.Register(kCornerShape, {"\U0001FB7D", true, "\u259B"});
    vga.MutablePlane(0)[0] = kCorner;
    vga.MutablePlane(1)[0] = 0x70;
    host::FrameReader reader;
    const auto read = [&] {
      return reader
          .Read(vga, with.renderings, stock, ColourDepth::kAnsi16, with.legacy_symbols,
                with.charset)
          .At(0, 0);
    };
    const bool redefined_first = c.shape_loaded_first && c.registered_first;
    EXPECT_EQ(read(), redefined_first ? rendered : TerminalCell("╔", Pen{0x70}));
    c.change(with);
    EXPECT_EQ(read(), c.shown_after);
  }
}

}  // namespace
