/*
 * Carries what the terminal already shows into the machine at start-up. StartupScreenRead settles
 * on one source when it is built, a tmux pane ahead of a console device, and Take turns that
 * source's bytes into a StartupScreen through the matching parser. LoadStartupScreen then copies
 * the cells and cursor into the machine, limited to the display's geometry.
 */
#include "host/terminal/startup_screen.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "host/terminal/command_output.h"
#include "machine/display_source.h"
#include "machine/input_sink.h"

namespace host {

namespace {

// Only a failed open gives nothing; a read that fails later ends the loop, and what came before it
// is returned.
std::optional<std::string> ReadDevice(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string contents;
  char buffer[8192];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0)
    contents.append(buffer, static_cast<size_t>(got));
  close(fd);
  return contents;
}

// "x y" as tmux prints #{cursor_x} #{cursor_y}.
void ParseTmuxCursor(std::string_view text, StartupScreen& screen) {
  int x = 0, y = 0;
  const char* end = text.data() + text.size();
  auto parsed = std::from_chars(text.data(), end, x);
  // Without a character after x there is no y to read, so the cursor keeps its default, the top
  // left corner.
  if (parsed.ec != std::errc() || parsed.ptr == end) return;
  if (std::from_chars(parsed.ptr + 1, end, y).ec != std::errc()) return;
  // Set only once both numbers have parsed, so a half-read position is never used. On an 80-column
  // screen, x = 95 becomes 79.
  screen.cursor_column = std::clamp(x, 0, screen.columns - 1);
  screen.cursor_row = std::clamp(y, 0, screen.rows - 1);
}

std::optional<StartupScreen> ParseTmuxPaneRead(std::string_view output, int columns, int rows,
                                               bool monochrome) {
  const size_t cursor_end = output.find('\n');
  if (cursor_end == std::string_view::npos) return std::nullopt;
  StartupScreen screen = ParsePaneCapture(output.substr(cursor_end + 1), columns, rows, monochrome);
  ParseTmuxCursor(output.substr(0, cursor_end), screen);
  return screen;
}

std::optional<StartupScreen> ReadConsole(const std::string& vcsa_path, int columns, int rows,
                                         bool monochrome) {
  const auto vcsa = ReadDevice(vcsa_path);
  if (!vcsa) return std::nullopt;
  std::string vcsu_path = vcsa_path;
  // The path must contain "vcsa", since replace throws when find has no match: /dev/vcsa1 becomes
  // /dev/vcsu1.
  vcsu_path.replace(vcsu_path.find("vcsa"), 4, "vcsu");
  const auto vcsu = ReadDevice(vcsu_path).value_or("");
  return ParseConsoleSnapshot(*vcsa, vcsu, columns, rows, monochrome);
}

}  // namespace

// One tmux command line for both the cursor (first line) and the pane's contents: each tmux
// client costs a round trip to the server, which start-up waits for.
std::vector<std::string> TmuxPaneRead(const std::string& pane) {
  // The lone ";" is an argument of its own, which tmux takes as the end of its first command.
  return {"tmux", "display-message", "-p", "-t", pane, "#{cursor_x} #{cursor_y}",
          ";",    "capture-pane",    "-p", "-e", "-t", pane};
}

StartupScreen::StartupScreen(int screen_columns, int screen_rows)
    : columns(screen_columns),
      rows(screen_rows),
      cells(static_cast<size_t>(screen_columns * screen_rows)) {}

StartupScreenRead::StartupScreenRead(const TerminalTraits& traits, int columns, int rows)
    : console_device_(traits.tmux_pane.empty() ? traits.console_device : ""),
      columns_(columns),
      rows_(rows),
      monochrome_(traits.monochrome()) {
  if (!traits.tmux_pane.empty()) tmux_.emplace(TmuxPaneRead(traits.tmux_pane));
}

std::optional<StartupScreen> StartupScreenRead::Take() {
  if (tmux_) {
    const auto output = tmux_->Output();
    // The command is finished with, and console_device_ is empty inside tmux, so a further Take
    // returns nothing.
    tmux_.reset();
    if (!output) return std::nullopt;
    return ParseTmuxPaneRead(*output, columns_, rows_, monochrome_);
  }
  if (!console_device_.empty()) return ReadConsole(console_device_, columns_, rows_, monochrome_);
  return std::nullopt;
}

void LoadStartupScreen(pc::InputSink& input, const pc::DisplaySource& display,
                       const StartupScreen& screen) {
  const auto& geometry = display.geometry();
  // The display may differ in size from the screen read, so only the part common to both is
  // copied.
  const int columns = std::min(geometry.columns, screen.columns);
  const int rows = std::min(geometry.rows, screen.rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const StartupScreen::Cell& cell = screen.At(column, row);
      input.PutStartupCell(column, row, cell.character, cell.attribute);
    }
  }
  // The cursor is clamped, not dropped: one on row 40 lands on row 24 of a 25-row display.
  input.PutStartupCursor(std::clamp(screen.cursor_column, 0, geometry.columns - 1),
                         std::clamp(screen.cursor_row, 0, geometry.rows - 1));
}

}  // namespace host
