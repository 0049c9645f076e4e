#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace pty_bench {

// A program to measure and how it is asked for the same work as the others: the key that
// gives it the whole screen (none where it has it), the key to the file's last page, and the
// key that closes what it shows on a file longer than it keeps (none where it shows nothing).
struct Program {
  std::string name;
  std::vector<std::string> command;
  std::string zoom_key;
  std::string last_page_key;
  std::string too_long_key;
  bool side_margins = true;  // whether the terminal answers that it has left and right margins
};

struct Setup {
  int columns = 80;
  int rows = 25;
  std::chrono::milliseconds idle{0};  // none: idle CPU is not measured
  // No output for this long ends a frame.
  std::chrono::milliseconds quiet{60};
  std::vector<std::string> environment;
  std::string first_text;      // on screen once the file's first page is
  bool file_too_long = false;  // more lines than the viewer keeps
  bool dump_screens = false;   // each screen measured goes to standard error
};

// One run's figures by name: times in milliseconds, sizes in bytes or kB. A figure a run could
// not take (the program ended on a key) is missing.
using Sample = std::map<std::string, double>;

Sample MeasureOnce(const Program& program, const Setup& setup);

// The order of the figures in the report, with their units.
const std::vector<std::pair<std::string, std::string>>& Figures();

}  // namespace pty_bench
