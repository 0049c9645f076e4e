#pragma once

#include <optional>
#include <string>

#include "host/terminal/frame.h"

namespace host {

// The frames the host presents, written as text to a file for a check to set beside what the
// terminal shows. A dump is made only where the environment names its file
// (VIEWER_SCREEN_DUMP); each frame replaces the last one whole, so a reader never sees half a
// frame.
class ScreenDump {
 public:
  static std::optional<ScreenDump> FromEnvironment();
  explicit ScreenDump(std::string path) : path_(std::move(path)) {}

  void Write(const Frame& frame) const;

 private:
  std::string path_;
};

// A frame as the dump holds it: a line "ROWS COLUMNS BLINK CURSOR-ROW CURSOR-COLUMN" (BLINK 1
// where attribute bit 7 blinks, 0 where it brightens the background; the cursor's cell -1 -1
// when it is hidden), then a line a row of each cell's attribute in two hex digits, followed by
// "r" where the cell is drawn reversed, separated by blanks, then a line a row of the cells'
// text.
std::string ScreenDumpText(const Frame& frame);

}  // namespace host
