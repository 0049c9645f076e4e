#pragma once

#include <cstdint>
#include <span>

#include "host/terminal/code_looks.h"
#include "host/terminal/colour.h"
#include "host/terminal/frame.h"

namespace host {

// Reads the machine's display into frames, keeping how each code looks from one frame to the
// next (see ReadFrame for what a frame shows).
class FrameReader {
 public:
  Frame Read(const pc::DisplaySource& display, const pc::GlyphRenderings& renderings,
             std::span<const uint8_t> stock_font, ColourDepth depth, bool legacy_symbols,
             TerminalCharset charset = TerminalCharset::kUtf8);

 private:
  CodeLooks looks_;
};

}  // namespace host
