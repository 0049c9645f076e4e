// Runs the viewer and less side by side on pseudo-terminals, on one generated 5000-line file,
// and prints what a terminal user feels of each: the time and bytes to the first complete
// frame, the bytes and time per key, peak resident memory and CPU time while idle.
//
//   pty_bench [--runs N] [--size COLUMNSxROWS] [--idle-ms MS] [--tmux] [--no-side-margins]
//             [--dump] VIEWER
//
// --no-side-margins plays a terminal without left and right margins (VTE, kitty, tmux) rather
// than one with them, as xterm.
// --dump writes each screen measured to standard error, as the terminal model has it, with
// the bytes that made it.
// With --tmux both run as in a tmux pane (TMUX and TMUX_PANE of a private tmux server), so
// that the viewer reads a pane at start-up as it does under tmux; before each run the benchmark
// also times that read alone, and holds the viewer's first frame against less's plus the read.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "host/terminal/command_output.h"
#include "host/terminal/startup_screen.h"
#include "measure.h"
#include "report.h"

namespace {

constexpr int kLines = 5000;
constexpr const char* kZoomKey = "\x1b[15~";  // F5

struct Options {
  int runs = 5;
  int columns = 80;
  int rows = 25;
  int idle_ms = 3000;
  bool tmux = false;
  bool dump_screens = false;
  bool side_margins = true;
  std::string viewer;
};

[[noreturn]] void Usage() {
  std::cerr << "usage: pty_bench [--runs N] [--size COLUMNSxROWS] [--idle-ms MS] [--tmux] "
               "[--no-side-margins] [--dump] VIEWER\n";
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--runs" && has_value) {
      options.runs = std::stoi(argv[++i]);
    } else if (argument == "--idle-ms" && has_value) {
      options.idle_ms = std::stoi(argv[++i]);
    } else if (argument == "--size" && has_value &&
               std::sscanf(argv[++i], "%dx%d", &options.columns, &options.rows) == 2) {
    } else if (argument == "--tmux") {
      options.tmux = true;
    } else if (argument == "--no-side-margins") {
      options.side_margins = false;
    } else if (argument == "--dump") {
      options.dump_screens = true;
    } else if (!argument.starts_with("--") && options.viewer.empty()) {
      options.viewer = std::filesystem::absolute(argument).string();
    } else {
      Usage();
    }
  }
  if (options.viewer.empty() || options.runs < 1) Usage();
  return options;
}

// Line n: its number and words of letters, 10 to 78 characters in all, and every tenth line
// 120 to 179, wider than the screen, so that there is something to scroll to the right.
std::string Line(int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%05d ", n);
  std::string line = number;
  const size_t length =
      n % 10 == 3 ? 120 + static_cast<size_t>(n % 60) : 10 + static_cast<size_t>(n * 37 % 69);
  for (int word = 0; line.size() < length; ++word) {
    line += std::string(static_cast<size_t>(1 + (n + word * 5) % 9),
                        static_cast<char>('a' + (n + word) % 26));
    line += ' ';
  }
  line.resize(length);
  return line;
}

void WriteFile(const std::string& path) {
  std::ofstream file(path);
  for (int n = 1; n <= kLines; ++n) file << Line(n) << '\n';
}

std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

struct Tmux {
  std::string variable;  // TMUX as a pane of the server has it
  std::string pane;
};

// A private tmux server with one pane.
Tmux StartTmux(const std::string& directory, const Options& options) {
  const std::string socket = directory + "/tmux.socket";
  const std::string tmux = "tmux -S '" + socket + "' ";
  Run(tmux + "new-session -d -x " + std::to_string(options.columns) + " -y " +
      std::to_string(options.rows) + " 'sleep 100000'");
  const std::string pane = Run(tmux + "display-message -p '#{pane_id}'");
  const std::string server = Run(tmux + "display-message -p '#{pid}'");
  return {socket + "," + server + ",0", pane};
}

// The viewer's read of its pane at start-up, run alone as the viewer runs it.
pty_bench::Sample TimePaneRead(const Tmux& tmux) {
  setenv("TMUX", tmux.variable.c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  const bool read = host::CommandOutput(host::TmuxPaneRead(tmux.pane)).has_value();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  unsetenv("TMUX");
  if (!read) return {};
  return {{"pane_read_ms", took.count()}};
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  char directory_template[] = "/tmp/pty_bench.XXXXXX";
  const std::string directory = mkdtemp(directory_template);
  const std::string file = directory + "/lines.txt";
  const std::string home = directory + "/home";
  std::filesystem::create_directory(home);
  WriteFile(file);

  pty_bench::Setup setup;
  setup.columns = options.columns;
  setup.rows = options.rows;
  setup.idle = std::chrono::milliseconds(options.idle_ms);
  setup.first_line = Line(1);
  setup.dump_screens = options.dump_screens;
  setup.terminal.side_margins = options.side_margins;
  setup.environment = {"TERM=xterm-256color", "HOME=" + home, "LANG=C.UTF-8",
                       std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")};
  std::optional<Tmux> tmux;
  if (options.tmux) {
    tmux = StartTmux(directory, options);
    setup.environment.push_back("TMUX=" + tmux->variable);
    setup.environment.push_back("TMUX_PANE=" + tmux->pane);
  }

  const std::vector<pty_bench::Program> programs = {
      {"viewer", {options.viewer, file}, kZoomKey},
      {"less", {"less", file}, ""},
  };
  std::vector<pty_bench::Results> results;
  for (const auto& program : programs) results.push_back({program.name, {}});
  pty_bench::Results pane_read{"pane read", {}};
  for (int run = 0; run < options.runs; ++run) {
    if (tmux) pane_read.samples.push_back(TimePaneRead(*tmux));
    for (size_t i = 0; i < programs.size(); ++i) {
      results[i].samples.push_back(pty_bench::MeasureOnce(programs[i], setup));
    }
  }
  if (options.tmux) Run("tmux -S '" + directory + "/tmux.socket' kill-server");
  std::filesystem::remove_all(directory);

  std::cout << options.columns << "x" << options.rows << ", " << kLines << " lines, "
            << options.runs << " runs" << (options.tmux ? ", as in a tmux pane" : "")
            << (options.side_margins ? "" : ", no side margins") << "; median [min-max]\n";
  pty_bench::PrintTable(std::cout, results);
  if (tmux) pty_bench::PrintPaneRead(std::cout, pane_read, results);
  pty_bench::PrintJson(std::cout, results, tmux ? &pane_read : nullptr);
}
