#pragma once

// The program's application on the headless machine, for tests of the look: the glyph set is
// chosen before the application starts, as the program entry chooses it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/dialog_script.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"

class LookProgramTest : public ::testing::Test {
 protected:
  void StartProgram(bool glyphs_loaded) {
    GlyphsLoaded = glyphs_loaded;
    app_ = std::make_unique<TGlyphApplication>();
  }
  void SetUp() override { StartProgram(true); }
  void TearDown() override {
    app_.reset();
    GlyphsLoaded = false;
  }

  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  int ScreenRowWith(const std::string& text) const { return ::ScreenRowWith(host_, text); }

  host::HeadlessHost host_;
  std::unique_ptr<TGlyphApplication> app_;
};
