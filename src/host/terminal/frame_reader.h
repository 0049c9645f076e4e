#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/terminal/frame.h"
#include "machine/display_source.h"

namespace host {

// Reads frames from the machine's display as ReadFrame does, but keeps the last one and the
// text memory it came from, and converts again only the cells whose character or attribute
// changed since: a step of an animation costs the host what the step changed, not the whole
// screen. A change of anything else that decides how cells show (the screen's geometry, the
// colours, the character shapes or their registered renderings) reads the frame whole.
class FrameReader {
 public:
  const Frame& Read(const pc::DisplaySource& vga, std::span<const uint8_t> stock_font,
                    ColourDepth depth, bool legacy_symbols,
                    TerminalCharset charset = TerminalCharset::kUtf8);

 private:
  // What the cells were converted with.
  struct Basis {
    pc::DisplaySource::TextGeometry geometry;
    ColourSettings colours;
    bool legacy_symbols = false;
    TerminalCharset charset = TerminalCharset::kUtf8;
    uint64_t renderings_version = 0;
    const uint8_t* stock_font = nullptr;
    bool operator==(const Basis&) const = default;
  };

  void ReadChangedRows(const pc::DisplaySource& vga);
  void UpdateRow(int row, std::span<const uint8_t> characters, std::span<const uint8_t> attributes);

  std::optional<Basis> basis_;
  Frame frame_;
  CodeLooks looks_;
  // Planes 0 and 1 over the screen's cells, and plane 2's shapes, as last read.
  std::vector<uint8_t> characters_, attributes_, shapes_;
};

}  // namespace host
