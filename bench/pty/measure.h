#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "terminal_model.h"

namespace pty_bench {

// A program to measure, and the key that zooms its window before the one-line scroll (none
// where the program has no windows).
struct Program {
  std::string name;
  std::vector<std::string> command;
  std::string zoom_key;
};

struct Setup {
  int columns = 80;
  int rows = 25;
  std::chrono::milliseconds idle{3000};
  // No output for this long ends a frame.
  std::chrono::milliseconds quiet{150};
  std::vector<std::string> environment;
  std::string first_line;     // the file's first line, on screen once its first page is
  bool dump_screens = false;  // each screen measured goes to standard error
  // The terminal the programs see; without side margins it answers their query as VTE, kitty
  // and tmux do.
  terminal_model::Behaviour terminal;
};

// One run's figures by name: times in milliseconds, sizes in bytes or kB. A figure a run could
// not take (the program ended on a key) is missing.
using Sample = std::map<std::string, double>;

Sample MeasureOnce(const Program& program, const Setup& setup);

// The order of the figures in the report, with their units.
const std::vector<std::pair<std::string, std::string>>& Figures();

}  // namespace pty_bench
