// Draws a test picture on the machine through the PC's own interfaces (text memory,
// INT 10h for the cursor, INT 16h for keys, INT 2Fh to idle) and answers keys, so that a
// terminal shows what the machine shows:
//   q ends normally, e ends with run-time error 5, any other key shows its BIOS key code.
// A change of the screen size shows the new size. "/?" prints a usage line and ends without
// touching the terminal. With a line number as its argument it also shows numbered lines of
// text from that line on below the status row, with a scroll bar at the right edge, which j and
// k move by a line and J by a page, as a file viewer moves its text.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "host/choice/host_for_process.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "runtime/runtime.h"
#include "screen_size_watch.h"

namespace {

// Text memory is at B800 in the colour modes and at B000 in the monochrome mode 7.
uint16_t TextSegment() {
  return pc::Peek8(pc::bda::kVideoMode) == 7 ? 0xB000 : 0xB800;
}

void Write(int column, int row, const std::string& text, uint8_t attribute) {
  const int columns = pc::Peek16(pc::bda::kColumns);
  const uint16_t segment = TextSegment();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto offset = static_cast<uint16_t>((row * columns + column + static_cast<int>(i)) * 2);
    pc::Poke8({segment, offset}, static_cast<uint8_t>(text[i]));
    pc::Poke8({segment, static_cast<uint16_t>(offset + 1)}, attribute);
  }
}

void SetCursor(int column, int row) {
  pc::Registers regs;
  regs.set_ah(0x02);
  regs.set_dh(static_cast<uint8_t>(row));
  regs.set_dl(static_cast<uint8_t>(column));
  pc::Intr(0x10, regs);
}

void DrawPicture() {
  Write(0, 0, " Terminal demo ", 0x1F);
  // Control codes, DEL, CSI's code and line characters must all show as pictures.
  Write(0, 1, "\x01\x02\x1b\x7f\x9b\xb0\xdb\xc9\xcd\xbb", 0x4E);
  SetCursor(20, 1);
}

void ShowStatus(const std::string& text) {
  Write(0, 2, text + "        ", 0x70);
}

constexpr int kFirstListRow = 3;

int ListRows() {
  return pc::Peek8(pc::bda::kRowsMinusOne) + 1 - kFirstListRow;
}

// Line n: its number and a run of one letter whose length varies from line to line, the rest of
// the row blank, and the scroll bar with its thumb where the line stands in the first 1000.
void DrawLines(int top) {
  const int columns = pc::Peek16(pc::bda::kColumns);
  const int rows = ListRows();
  for (int row = 0; row < rows; ++row) {
    const int line = top + row;
    std::string text =
        "line " + std::to_string(line) + " " +
        std::string(static_cast<size_t>(3 + line * 7 % 50), static_cast<char>('a' + line % 26));
    text.resize(static_cast<size_t>(columns - 1), ' ');
    Write(0, kFirstListRow + row, text, 0x1E);
    const bool thumb = row == std::min(top, 999) * (rows - 1) / 999;
    Write(columns - 1, kFirstListRow + row, thumb ? "\xFE" : "\xB1", 0x13);
  }
  ShowStatus("top " + std::to_string(top));
}

// The list's new top line for a key, or nothing for a key that does not move it.
std::optional<int> MovedTop(int top, char key) {
  if (key == 'j') return top + 1;
  if (key == 'k') return std::max(top - 1, 0);
  if (key == 'J') return top + ListRows();
  return std::nullopt;
}

// Returns the BIOS key code of the next key, idling (INT 2Fh AX=1680h) until there is one
// and showing every change of the screen size on the way.
uint16_t NextKey(pc::ScreenSizeWatch& size) {
  for (;;) {
    if (size.Changed()) {
      const pc::ScreenSize now = size.current();
      ShowStatus("size " + std::to_string(now.columns) + "x" + std::to_string(now.rows));
    }
    pc::Registers regs;
    regs.set_ah(0x11);  // enhanced keystroke check: ZF clear when a key is waiting
    pc::Intr(0x16, regs);
    if (!regs.zero()) {
      regs.set_ah(0x10);
      pc::Intr(0x16, regs);
      return regs.ax;
    }
    regs.ax = 0x1680;
    pc::Intr(0x2F, regs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "/?") == 0) {
    std::fputs("terminal-demo: draws a test picture; q quits, e ends with an error\n", stdout);
    return 0;
  }
  auto host = host::MakeHostForProcess();
  pc::Machine machine(*host);
  host->Attach(machine.input(), machine.display());
  DrawPicture();
  std::optional<int> top;
  if (argc > 1) top = std::max(std::atoi(argv[1]), 0);
  if (top) DrawLines(*top);
  pc::ScreenSizeWatch size;
  for (;;) {
    const uint16_t key = NextKey(size);
    if ((key & 0xFF) == 'q') pc::Halt(0);
    if ((key & 0xFF) == 'e') pc::RunError(5);
    if (const auto moved = top ? MovedTop(*top, static_cast<char>(key & 0xFF)) : std::nullopt) {
      top = moved;
      DrawLines(*top);
      continue;
    }
    char text[16];
    std::snprintf(text, sizeof text, "key %04X", key);
    ShowStatus(text);
  }
}
