#pragma once

// The program's application on the headless machine, with the glyph set loaded or not, for
// tests of the window look.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/headless/headless_host.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"

// Whether a test runs with the redefined glyph set or with plain frames and icons.
enum class Glyphs : bool { kPlain = false, kLoaded = true };

class LookTest : public testing::Test {
 protected:
  explicit LookTest(Glyphs glyphs = Glyphs::kLoaded, host::HeadlessHost::Options options = {})
      : host_(options) {
    GlyphsLoaded = glyphs == Glyphs::kLoaded;
    app_ = std::make_unique<TGlyphApplication>();
  }
  ~LookTest() override {
    app_.reset();
    GlyphsLoaded = false;
  }

  std::string Row(int row) const { return host_.RowText(row); }

  // Timer ticks since power-on: the virtual clock moves on only while the program waits.
  uint32_t Ticks() { return host_.machine().timer().Ticks(); }

  host::HeadlessHost host_;
  std::unique_ptr<TGlyphApplication> app_;
};
