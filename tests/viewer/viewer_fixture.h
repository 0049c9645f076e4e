#pragma once

// The viewer run through its entry on the headless machine, with files in a scratch folder.
// A test queues what the user does (keys, clicks, and actions that look at the screen or the
// window while the program waits), ends the script with a way out, and runs the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "look/str_collection.h"
#include "platform/base/memory.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "runtime/runtime.h"
#include "screen/glyphs_loaded.h"
#include "viewer/entry.h"
#include "viewer/find_options.h"
#include "viewer/viewer_interior.h"
#include "viewer/viewer_window.h"

class ViewerTest : public testing::Test {
 protected:
  explicit ViewerTest(host::HeadlessHost::Options options = {}) : host_(options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "viewer_test_XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
  }
  ~ViewerTest() override {
    pc::ExitProc = nullptr;
    FindStr.clear();
    FindOptions = 0;
    GlyphsLoaded = false;
    SetHeapLimit(DefaultHeapLimit);
    std::filesystem::remove_all(directory_);
  }

  std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }
  std::string WriteFile(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
    return PathOf(name);
  }
  // `count` lines "line 1", "line 2", ... each ended by CR LF.
  std::string WriteNumberedLines(const std::string& name, int count) const {
    std::string contents;
    for (int i = 1; i <= count; ++i) contents += "line " + std::to_string(i) + "\r\n";
    return WriteFile(name, contents);
  }

  // Runs the program with `arguments` after its name; gives its exit code.
  int Run(std::vector<std::string> arguments) {
    std::vector<char*> argv{program_name_.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return ViewerMain(static_cast<int>(argv.size()), argv.data());
  }

  // The viewer window while the program runs.
  static TViewerWindow* Viewer() {
    for (TView* view = Desktop->First(); view != nullptr; view = view->NextView()) {
      if (auto* window = dynamic_cast<TViewerWindow*>(view)) return window;
    }
    return nullptr;
  }
  static TViewerInterior* Interior() { return Viewer()->Interior; }
  static std::string LineAt(int index) {
    return std::string(StrView(static_cast<PString>(Interior()->Lines->At(index))));
  }

  // Queues keys: key codes, and plain characters given as codes below 100h.
  void QueueKeys(const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) {
      if (key < 0x100) {
        host_.QueueText(std::string(1, static_cast<char>(key)));
      } else {
        host_.QueueKey(key);
      }
    }
  }

  // The first screen row that shows `text`, -1 when none does.
  int ScreenRowWith(const std::string& text) const {
    const std::vector<std::string> rows = host_.ScreenText();
    for (size_t row = 0; row < rows.size(); ++row) {
      if (rows[row].find(text) != std::string::npos) return static_cast<int>(row);
    }
    return -1;
  }

  // Queues a look at the running program.
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  // Queues a check that a screen row holds `text` from `column` on.
  void CheckRow(int row, int column, const std::string& text) {
    Check([this, row, column, text] {
      EXPECT_EQ(host_.RowText(row).substr(static_cast<size_t>(column), text.size()), text)
          << "row " << row;
    });
  }

  std::string program_name_ = "viewer";
  host::HeadlessHost host_;
  std::string directory_;
};
