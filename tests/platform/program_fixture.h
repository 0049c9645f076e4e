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
  // Columns [from, to) of a screen row.
  std::string Cells(int row, int from, int to) const {
    return Row(row).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  }

  // Runs the program's own loop over what the script holds, and ends it once the script is done.
  void RunScript() {
    host_.QueueAction([this] {
      TEvent quit;
      quit.What = evCommand;
      quit.Message.Command = cmQuit;
      app_->PutEvent(quit);
    });
    app_->Run();
  }

  // Shift held around a grey arrow key, as the keyboard sends it.
  void QueueShifted(uint8_t grey_scan_code) {
    host_.QueueScanCodes(
        {0x2A, 0xE0, grey_scan_code, 0xE0, static_cast<uint8_t>(grey_scan_code | 0x80), 0xAA});
  }

  host::HeadlessHost host_;
  std::unique_ptr<WholeScreenApp> app_;
};
