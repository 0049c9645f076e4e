// Runs the viewer and less side by side on pseudo-terminals and prints what a terminal user
// feels of each: the time to the first visible output, to the file's first text and to the
// settled first frame, the bytes and time of the same work per key beside the least any
// program could send for it, peak resident memory and CPU time while idle. Each screen size
// is run with three generated files, the programs' order turned round from run to run.
//
//   pty_bench [--runs N] [--sizes COLUMNSxROWS,...] [--idle-ms MS] [--tmux] [--dump] VIEWER
//
// The viewer runs twice in each run: on a terminal that answers that it has left and right
// margins, and on one that does not (as VTE terminals, kitty and tmux do). less runs with
// long lines cut (-S) and moved by one column (-# 1), as the viewer shows them.
//
// --dump writes each screen measured to standard error, as the terminal model has it, with
// the bytes that made it.
// With --tmux the programs run as in a tmux pane (TMUX and TMUX_PANE of a private tmux server,
// a terminal without margins) on the first file, so that the viewer reads a pane at start-up
// as it does under tmux; before each run the benchmark also times that read alone.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "host/terminal/command_output.h"
#include "host/terminal/startup_screen.h"
#include "measure.h"
#include "report.h"
#include "test_files.h"

namespace {

constexpr const char* kZoomKey = "\x1b[15~";          // F5
constexpr const char* kViewerLastPage = "\x1b[6;5~";  // Ctrl+PgDn
constexpr const char* kViewerCloseMessage = "\r";

struct Size {
  int columns, rows;
};

struct Options {
  int runs = 3;
  std::vector<Size> sizes = {{80, 24}, {80, 25}, {120, 40}, {200, 60}};
  int idle_ms = 500;
  bool tmux = false;
  bool dump_screens = false;
  std::string viewer;
};

[[noreturn]] void Usage() {
  std::cerr << "usage: pty_bench [--runs N] [--sizes COLUMNSxROWS,...] [--idle-ms MS] [--tmux] "
               "[--dump] VIEWER\n";
  std::exit(2);
}

std::vector<Size> ParseSizes(const std::string& list) {
  std::vector<Size> sizes;
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    Size size{};
    if (std::sscanf(item.c_str(), "%dx%d", &size.columns, &size.rows) != 2) Usage();
    sizes.push_back(size);
  }
  if (sizes.empty()) Usage();
  return sizes;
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
    } else if (argument == "--sizes" && has_value) {
      options.sizes = ParseSizes(argv[++i]);
    } else if (argument == "--tmux") {
      options.tmux = true;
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
  std::string socket;
  std::string variable;  // TMUX as a pane of the server has it
  std::string pane;
};

// A private tmux server with one pane.
Tmux StartTmux(const std::string& directory, Size size) {
  const std::string socket = directory + "/tmux.socket";
  const std::string tmux = "tmux -S '" + socket + "' ";
  Run(tmux + "new-session -d -x " + std::to_string(size.columns) + " -y " +
      std::to_string(size.rows) + " 'sleep 100000'");
  const std::string pane = Run(tmux + "display-message -p '#{pane_id}'");
  const std::string server = Run(tmux + "display-message -p '#{pid}'");
  return {socket, socket + "," + server + ",0", pane};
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

std::vector<pty_bench::Program> Programs(const Options& options, const std::string& file) {
  std::vector<pty_bench::Program> programs;
  if (!options.tmux) {
    programs.push_back(
        {"viewer", {options.viewer, file}, kZoomKey, kViewerLastPage, kViewerCloseMessage, true});
  }
  programs.push_back({"viewer, no margins",
                      {options.viewer, file},
                      kZoomKey,
                      kViewerLastPage,
                      kViewerCloseMessage,
                      false});
  programs.push_back({"less", {"less", "-S", "-#", "1", file}, "", "G", "", false});
  return programs;
}

// Every program once a run, the first of one run the last of the next.
void MeasureCase(const Options& options, const pty_bench::Setup& setup,
                 const pty_bench::TestFile& file, const std::optional<Tmux>& tmux) {
  const auto programs = Programs(options, file.path);
  std::vector<pty_bench::Results> results;
  for (const auto& program : programs) results.push_back({program.name, {}});
  pty_bench::Results pane_read{"pane read", {}};
  for (int run = 0; run < options.runs; ++run) {
    if (tmux) pane_read.samples.push_back(TimePaneRead(*tmux));
    for (size_t turn = 0; turn < programs.size(); ++turn) {
      const size_t i = (turn + static_cast<size_t>(run)) % programs.size();
      results[i].samples.push_back(pty_bench::MeasureOnce(programs[i], setup));
    }
  }
  const std::string name = std::to_string(setup.columns) + "x" + std::to_string(setup.rows) + ", " +
                           file.name + (tmux ? ", as in a tmux pane" : "");
  std::cout << "\n" << name << ", " << options.runs << " runs; median [min-max]\n";
  pty_bench::PrintTable(std::cout, results);
  if (tmux) pty_bench::PrintPaneRead(std::cout, pane_read);
  pty_bench::PrintJson(std::cout, name, results, tmux ? &pane_read : nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  char directory_template[] = "/tmp/pty_bench.XXXXXX";
  const std::string directory = mkdtemp(directory_template);
  const std::string home = directory + "/home";
  std::filesystem::create_directory(home);
  auto files = pty_bench::WriteTestFiles(directory);
  if (options.tmux) files.resize(1);

  for (const Size size : options.sizes) {
    pty_bench::Setup setup;
    setup.columns = size.columns;
    setup.rows = size.rows;
    setup.dump_screens = options.dump_screens;
    setup.environment = {
        "TERM=xterm-256color", "HOME=" + home, "LANG=C.UTF-8",
        std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")};
    std::optional<Tmux> tmux;
    if (options.tmux) {
      tmux = StartTmux(directory, size);
      setup.environment.push_back("TMUX=" + tmux->variable);
      setup.environment.push_back("TMUX_PANE=" + tmux->pane);
    }
    for (size_t i = 0; i < files.size(); ++i) {
      setup.first_text = files[i].first_text;
      setup.file_too_long = files[i].too_long;
      // Idle is the same whatever the file: it is measured with the first.
      setup.idle = std::chrono::milliseconds(i == 0 ? options.idle_ms : 0);
      MeasureCase(options, setup, files[i], tmux);
    }
    if (tmux) Run("tmux -S '" + tmux->socket + "' kill-server");
  }
  std::filesystem::remove_all(directory);
}
