// The terminal host's costs: bytes written for a change of the screen, reading a frame from
// the machine's display, CPU used while idle, and the time from start to the first complete
// frame.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "host/headless/headless_host.h"
#include "host/terminal/cp437.h"
#include "host/terminal/frame.h"
#include "host/terminal/screen_painter.h"
#include "host/terminal/stock_font.h"
#include "host/terminal/terminal_host.h"
#include "look/wait_ticks.h"
#include "machine/machine.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// A page of a text file in the viewer's colours: the lines of a page starting at line
// `first`, words of varying length that fill most of each row, each line the same wherever it
// stands on the page.
host::Frame TextPage(int first) {
  host::Frame frame;
  frame.columns = kColumns;
  frame.rows = kRows;
  frame.colours = {host::ColourDepth::kAnsi16, false, false};
  for (int row = 0; row < kRows; ++row) {
    const int n = first + row;
    std::string line;
    for (int word = 0; line.size() < 60 + static_cast<size_t>(n % 17); ++word) {
      line += std::string(static_cast<size_t>(1 + (n * 31 + word * 13) % 9),
                          static_cast<char>('a' + (n + word) % 26));
      line += ' ';
    }
    for (int column = 0; column < kColumns; ++column) {
      const char c =
          column < static_cast<int>(line.size()) ? line[static_cast<size_t>(column)] : ' ';
      frame.cells.emplace_back(host::Cp437ToUtf8(static_cast<uint8_t>(c)), host::Pen{0x1E});
    }
  }
  return frame;
}

size_t Digits(int value) {
  return std::to_string(value).size();
}

// The length of "ESC [ row ; column H", the column left out when it is the first.
size_t CursorMoveLength(int row, int column) {
  return 3 + Digits(row + 1) + (column != 0 ? 1 + Digits(column + 1) : 0);
}

// The least a terminal can be sent for a change, one row at a time: one byte per cell written
// and a cursor move before each run of written cells, with the runs chosen as well as they can
// be.
size_t LeastBytes(const host::Frame& from, const host::Frame& to) {
  size_t least = 0;
  for (int row = 0; row < kRows; ++row) {
    constexpr size_t kNever = 1u << 30;
    size_t outside_run = 0, inside_run = kNever;  // cheapest cost so far, ending in each state
    for (int column = 0; column < kColumns; ++column) {
      const bool changed = !(from.At(column, row) == to.At(column, row));
      const size_t move = CursorMoveLength(row, column);
      const size_t written = std::min(inside_run, outside_run + move) + 1;
      outside_run = changed ? kNever : std::min(outside_run, inside_run);
      inside_run = written;
    }
    least += std::min(outside_run, inside_run);
  }
  return least;
}

// The bytes a painter that has shown `from` writes for `to`, the second time it goes there, so
// that what the first sets up once (a scroll region, the pen) is left out. Counted apart from
// the timed loop, whose last paint goes one way or the other by the number of iterations.
size_t BytesOfChange(const host::Frame& from, const host::Frame& to, host::SideMargins margins) {
  host::ScreenPainter painter;
  painter.SetSideMargins(margins);
  painter.Paint(from);
  painter.Paint(to);
  painter.Paint(from);
  return painter.Paint(to).size();
}

// Scrolling a full 80 by 25 screen by one page: bytes written against the least possible.
void BM_ScrollPageBytes(benchmark::State& state) {
  const host::Frame pages[2] = {TextPage(0), TextPage(kRows)};
  host::ScreenPainter painter;
  painter.Paint(pages[0]);
  int page = 0;
  for (auto _ : state) {
    page ^= 1;
    const std::string out = painter.Paint(pages[page]);
    benchmark::DoNotOptimize(out.data());
  }
  const size_t bytes = BytesOfChange(pages[0], pages[1], host::SideMargins::kNone);
  const size_t least = LeastBytes(pages[0], pages[1]);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["least_bytes"] = static_cast<double>(least);
  state.counters["bytes_over_least"] = static_cast<double>(bytes) / static_cast<double>(least);
}
BENCHMARK(BM_ScrollPageBytes);

// Scrolling the same screen by one line, to and fro: the terminal's own scrolling with the
// new line written, and the time the search for the scroll takes, without and with left and
// right margins (which widens the search to every pair of side columns).
void BM_ScrollLineBytes(benchmark::State& state) {
  const host::Frame lines[2] = {TextPage(0), TextPage(1)};
  const host::SideMargins margins =
      state.range(0) != 0 ? host::SideMargins::kAvailable : host::SideMargins::kNone;
  host::ScreenPainter painter;
  painter.SetSideMargins(margins);
  painter.Paint(lines[0]);
  int line = 0;
  for (auto _ : state) {
    line ^= 1;
    const std::string out = painter.Paint(lines[line]);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(BytesOfChange(lines[0], lines[1], margins));
  state.counters["least_bytes"] = static_cast<double>(LeastBytes(lines[0], lines[1]));
}
BENCHMARK(BM_ScrollLineBytes)->Arg(0)->Arg(1);

// A pseudo-terminal whose other end is read and thrown away, so the host's writes never block.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    drain_ = std::thread([this] {
      char buffer[4096];
      while (!stop_) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 10) > 0 && read(master_, buffer, sizeof buffer) <= 0) break;
      }
    });
  }
  ~PseudoTerminal() {
    stop_ = true;
    drain_.join();
    close(terminal_);
    close(master_);
  }
  int terminal() const { return terminal_; }

 private:
  int master_ = -1;
  int terminal_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

host::TerminalTraits Traits() {
  host::TerminalTraits traits;
  traits.shows_redefined_glyphs = true;
  return traits;
}

// Reading the whole screen the machine shows, full of text, as the host does before each
// paint: an 80 by 25 screen and a 132 by 60 one.
void BM_ReadFrame(benchmark::State& state) {
  host::HeadlessHost headless({.columns = static_cast<int>(state.range(0)),
                               .rows = static_cast<int>(state.range(1)),
                               .monochrome = false,
                               .shows_redefined_glyphs = true});
  pc::Machine& machine = headless.machine();
  const int cells = static_cast<int>(state.range(0) * state.range(1));
  for (int cell = 0; cell < cells; ++cell) {
    const auto offset = static_cast<uint16_t>(cell * 2);
    machine.memory().Write8({0xB800, offset}, static_cast<uint8_t>('a' + cell % 26));
    machine.memory().Write8({0xB800, static_cast<uint16_t>(offset + 1)}, 0x1E);
  }
  const auto font = host::StockFont(machine.vga().geometry().character_height);
  for (auto _ : state) {
    benchmark::DoNotOptimize(host::ReadFrame(machine.vga(), machine.glyph_renderings(), font,
                                             host::ColourDepth::kAnsi16, false));
  }
  state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_ReadFrame)->Args({80, 25})->Args({132, 60});

// Idle with no input: the CPU time column should stay near zero against the real time.
void BM_IdleWait(benchmark::State& state) {
  PseudoTerminal pty;
  host::TerminalHost host(pty.terminal(), pty.terminal(), Traits());
  pc::Machine machine(host);
  host.Attach(machine.input(), machine.display());
  host.WaitForInput(host.Now(), pc::HostLink::WaitKind::kIdle);  // takes the terminal
  for (auto _ : state) {
    host.WaitForInput(host.Now() + std::chrono::milliseconds(50), pc::HostLink::WaitKind::kIdle);
  }
}
BENCHMARK(BM_IdleWait)->Iterations(10)->Unit(benchmark::kMillisecond);

// The wait of an animation step or of a pressed button: two timer ticks (about 110 ms) of
// reading the tick count, which blocks on the host rather than spinning, so the CPU time
// column stays near zero against the real time.
void BM_TickWait(benchmark::State& state) {
  PseudoTerminal pty;
  host::TerminalHost host(pty.terminal(), pty.terminal(), Traits());
  pc::Machine machine(host);
  host.Attach(machine.input(), machine.display());
  host.WaitForInput(host.Now(), pc::HostLink::WaitKind::kIdle);  // takes the terminal
  for (auto _ : state) WaitTicks(2);
}
BENCHMARK(BM_TickWait)->Iterations(5)->Unit(benchmark::kMillisecond);

// From making the host to the first complete frame written to the terminal.
void BM_FirstFrame(benchmark::State& state) {
  PseudoTerminal pty;
  for (auto _ : state) {
    host::TerminalHost host(pty.terminal(), pty.terminal(), Traits());
    pc::Machine machine(host);
    host.Attach(machine.input(), machine.display());
    host.WaitForInput(host.Now(), pc::HostLink::WaitKind::kIdle);
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
