#pragma once

// The program's application on the headless machine, with the glyph set loaded or not, for
// tests of the window look.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"
#include "support/run_script.h"

// Whether a test runs with the redefined glyph set or with plain frames and icons.
enum class Glyphs : bool { kPlain = false, kLoaded = true };

class LookTest : public testing::Test {
 protected:
  explicit LookTest(Glyphs glyphs = Glyphs::kLoaded, host::HeadlessHost::Options options = {})
      : host_(options) {
    GlyphsLoaded = glyphs == Glyphs::kLoaded;
    app_ = std::make_unique<TGlyphApplication>();
  }
  // The application goes first, while the test's own members, which its windows may still
  // reach, are alive.
  void TearDown() override { app_.reset(); }
  ~LookTest() override { GlyphsLoaded = false; }

  std::string Row(int row) const { return host_.RowText(row); }

  // Timer ticks since power-on: the virtual clock moves on only while the program waits.
  uint32_t Ticks() { return host_.machine().timer().Ticks(); }

  // Runs the program's own loop over what the script holds, and ends it once the script is done.
  void RunScript() { RunScriptToItsEnd(host_, *app_); }

  host::HeadlessHost host_;
  std::unique_ptr<TGlyphApplication> app_;
};
