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
using host::Frame;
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

// Whether every cell of `frame` that differs from `before` lies in the span its changes give for
// its row.
testing::AssertionResult ChangesHoldEveryDifference(const Frame& before, const Frame& frame) {
  for (int row = 0; row < frame.rows; ++row) {
    const host::ColumnSpan span = frame.changes.rows[static_cast<size_t>(row)];
    for (int column = 0; column < frame.columns; ++column) {
      if ((column < span.first || column >= span.end) &&
          !(frame.At(column, row) == before.At(column, row))) {
        return testing::AssertionFailure() << "row " << row << " column " << column;
      }
    }
  }
  return testing::AssertionSuccess();
}

// A reader converts again only the cells whose codes changed since the last frame; whatever
// changes, its frame is the one a whole read gives. Where nothing but codes changed, the frame
// tells which cells may differ from the frame before.
TEST(FrameReader, GivesWhatAWholeReadGivesAfterEachKindOfChange) {
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  vga.SetGeometry({6, 3, 16, false});
  const std::vector<uint8_t> stock(256 * 16, 0x00);
  const auto poke = [&vga](int plane, int cell, uint8_t value) {
    vga.MutablePlane(plane)[static_cast<size_t>(cell * 2)] = value;
  };
  const struct {
    const char* change;
    std::function<void()> make;
    bool told = true;  // whether the frame tells its changes from the frame before
  } kChanges[] = {
      {"nothing", [] {}},
      {"a character", [&] { poke(0, 7, 'x'); }},
      {"an attribute", [&] { poke(1, 8, 0x1E); }},
      {"the last cell's character and attribute", [&] { poke(0, 17, 'z'), poke(1, 17, 0x70); }},
      {"a shape", [&] { std::fill_n(vga.MutablePlane(2).begin() + 'x' * 32, 16, 0xC0); }, false},
      {"the blink switch", [&] { vga.SetBlink(false); }, false},
      {"the geometry",
       [&] {
         vga.SetGeometry({4, 2, 16, false});
       },
       false},
      {"a character after the geometry", [&] { poke(0, 1, 'q'); }},
  };
  pc::GlyphRenderings renderings;
  renderings.Register(std::vector<uint8_t>(16, 0xC0), {"\u258C", false, ""});
  host::FrameReader reader;
  Frame before = reader.Read(vga, renderings, stock, ColourDepth::kAnsi16, true);
  for (const auto& change : kChanges) {
    SCOPED_TRACE(change.change);
    change.make();
    const Frame read = reader.Read(vga, renderings, stock, ColourDepth::kAnsi16, true);
    const Frame whole = host::ReadFrame(vga, renderings, stock, ColourDepth::kAnsi16, true);
    EXPECT_EQ(read.columns, whole.columns);
    EXPECT_EQ(read.rows, whole.rows);
    EXPECT_EQ(read.colours, whole.colours);
    EXPECT_TRUE(read.cells == whole.cells);
    EXPECT_NE(read.number, before.number);
    EXPECT_EQ(read.changes.since, change.told ? before.number : 0);
    if (change.told) {
      EXPECT_TRUE(ChangesHoldEveryDifference(before, read));
    }
    before = read;
  }
}

// A row whose codes moved by a row since the last frame takes its neighbour's cells over in
// place of converting them. Each screen is read after the one above it by the same reader and
// compared with a new reader's frame, and tells every cell that differs from the one before. The
// screens are given a row a letter: a bar, then the letter, in an attribute taken from the letter,
// so that rows that differ still share a column.
TEST(FrameReader, GivesWhatANewReaderGivesAfterRowsMove) {
  constexpr int kColumns = 4;
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  vga.SetGeometry({kColumns, 6, 16, false});
  const std::vector<uint8_t> stock(256 * 16, 0x00);
  const auto show = [&vga](const std::string& rows) {
    for (size_t cell = 0; cell < rows.size() * kColumns; ++cell) {
      const char letter = cell % kColumns == 0 ? '|' : rows[cell / kColumns];
      vga.MutablePlane(0)[cell * 2] = static_cast<uint8_t>(letter);
      vga.MutablePlane(1)[cell * 2] = static_cast<uint8_t>(letter & 0x0F);
    }
  };
  const struct {
    const char* change;
    std::string rows;
    std::function<void()> also = [] {};
  } kScreens[] = {
      {"the first screen", "abcdef"},
      {"up by one", "bcdefg"},
      {"down by one", "abcdef"},
      {"up by two", "cdefgh"},
      {"down by two", "abcdef"},
      {"up at the top, down at the bottom", "bcxxde"},
      {"down at the top, up at the bottom", "bbcdee"},
      {"rows alike moved", "bbbbbb"},
      {"the looks of a moved row", "bbbbbc",
       [&vga] { std::fill_n(vga.MutablePlane(2).begin() + 'c' * 32, 16, 0xC0); }},
      {"up by one after the looks", "bbbbcd"},
  };
  pc::GlyphRenderings renderings;
  renderings.Register(std::vector<uint8_t>(16, 0xC0), {"\u258C", false, ""});
  host::FrameReader reader;
  Frame before;
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen.change);
    show(screen.rows);
    screen.also();
    const Frame read = reader.Read(vga, renderings, stock, ColourDepth::kAnsi16, true);
    host::FrameReader fresh;
    const Frame& whole = fresh.Read(vga, renderings, stock, ColourDepth::kAnsi16, true);
    EXPECT_TRUE(read.cells == whole.cells);
    if (read.changes.since != 0) {
      EXPECT_TRUE(ChangesHoldEveryDifference(before, read));
    }
    before = read;
  }
}

}  // namespace
