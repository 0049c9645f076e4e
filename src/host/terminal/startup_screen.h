#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/command_output.h"
#include "host/terminal/terminal_traits.h"

namespace pc {
class DisplaySource;
class InputSink;
}  // namespace pc

namespace host {

// What the terminal showed before the program started, as PC text cells.
struct StartupScreen {
  struct Cell {
    uint8_t character = 0x20;
    uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
  };
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row after row
  int cursor_row = 0;
  int cursor_column = 0;

  StartupScreen(int columns, int rows);
  Cell& At(int column, int row) { return cells[static_cast<size_t>(row * columns + column)]; }
  const Cell& At(int column, int row) const {
    return cells[static_cast<size_t>(row * columns + column)];
  }
};

// The text of `tmux capture-pane -p -e`: rows of UTF-8 with SGR colour sequences, read back
// into `columns` by `rows` cells (characters into code page 437, colours into attributes, or
// into monochrome attributes). Rows and columns beyond the screen are cut off.
StartupScreen ParsePaneCapture(std::string_view captured, int columns, int rows, bool monochrome);

// A Linux virtual console's /dev/vcsaN (a header of rows, columns, cursor column and row, then
// character and attribute bytes) with, where it could be read, /dev/vcsuN (each cell's
// character as 32-bit Unicode), which says what the font's glyph numbers stand for.
std::optional<StartupScreen> ParseConsoleSnapshot(std::string_view vcsa, std::string_view vcsu,
                                                  int columns, int rows, bool monochrome);

// The tmux command that reads pane `pane`: its cursor on the first line, then its contents.
std::vector<std::string> TmuxPaneRead(const std::string& pane);

// Reads the terminal's screen where the host can: inside tmux from the program's own pane
// (tmux run directly, never through a shell), on a Linux virtual console from its vcsa device.
// The pane's read begins at construction and runs alongside the rest of start-up; Take waits
// for it.
class StartupScreenRead {
 public:
  StartupScreenRead(const TerminalTraits& traits, int columns, int rows);

  // The screen read, once; nothing where it could not be read.
  std::optional<StartupScreen> Take();

 private:
  std::string console_device_;
  int columns_, rows_;
  bool monochrome_;
  std::optional<CommandRun> tmux_;  // the pane's read under way, inside tmux
};

// Puts the screen into the machine's text memory and its cursor into the video BIOS, as they
// stand after the machine powered on, cut to the screen the display shows.
void LoadStartupScreen(pc::InputSink& input, const pc::DisplaySource& display,
                       const StartupScreen& screen);

}  // namespace host
