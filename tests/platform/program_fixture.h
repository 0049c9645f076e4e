#pragma once

// A program on the headless machine, for tests that run the framework end to end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/views/tapplication.h"
#include "platform/views/tdesktop.h"
#include "platform/views/tprogram.h"
#include "support/run_script.h"

// A program whose desktop covers the whole screen (no menu bar, no status line).
class WholeScreenApp : public TApplication {
 public:
  WholeScreenApp() : TApplication(DeferStart{}) { InitProgram(); }
  void InitDesktop() override { Desktop = new TDesktop(GetExtent()); }
};

class ProgramTest : public ::testing::Test {
 protected:
  explicit ProgramTest(host::HeadlessHost::Options options = {80, 25, false, true})
      : host_(options) {}

  void SetUp() override { app_ = std::make_unique<WholeScreenApp>(); }
  void TearDown() override { app_.reset(); }

  std::string Row(int row) const { return host_.RowText(row); }

  // Runs the program's own loop over what the script holds, and ends it once the script is done.
  void RunScript() { RunScriptToItsEnd(host_, *app_); }

  // Shift held around a grey arrow key, as the keyboard sends it.
  void QueueShifted(uint8_t grey_scan_code) {
    host_.QueueScanCodes(
        {0x2A, 0xE0, grey_scan_code, 0xE0, static_cast<uint8_t>(grey_scan_code | 0x80), 0xAA});
  }

  host::HeadlessHost host_;
  std::unique_ptr<WholeScreenApp> app_;
};
