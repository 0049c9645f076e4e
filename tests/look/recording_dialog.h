#pragma once

// A dialog of the tests that notes the commands it is given and its end in a log that outlives
// it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "look/glyph_dialog.h"
#include "platform/menus/tmenu.h"

struct WindowLog {
  std::vector<uint16_t> commands;
  bool closed = false;
};

// A command of the tests, above those the framework can disable.
inline constexpr uint16_t cmExtra = 300;

// The dialog has "~E~xtra" (cmExtra) added to its system menu.
class RecordingDialog : public TGlyphDialog {
 public:
  RecordingDialog(WindowLog& log, const TRect& bounds, std::string_view title = "Window")
      : TGlyphDialog(bounds, title), log_(log) {}
  ~RecordingDialog() override { log_.closed = true; }

  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand && event.Message.Command != cmQuit) {
      log_.commands.push_back(event.Message.Command);
    }
    TGlyphDialog::HandleEvent(event);
  }
  TMenuItem* SystemMenuItems(TMenuItem* next) override {
    return TGlyphDialog::SystemMenuItems(NewItem("~E~xtra", "", kbNoKey, cmExtra, 0, next));
  }

 private:
  WindowLog& log_;
};
