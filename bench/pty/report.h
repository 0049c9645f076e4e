#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "measure.h"

namespace pty_bench {

struct Results {
  std::string name;
  std::vector<Sample> samples;
};

// The figures side by side: median and range of each program's runs, and each program's
// median over the last one's.
void PrintTable(std::ostream& out, const std::vector<Results>& results);

// The pane's read timed alone (figure pane_read_ms).
void PrintPaneRead(std::ostream& out, const Results& pane_read);

// The same as one line of JSON: {"case":..,"runs":N,"programs":{name:{figure:{median,min,max}}}},
// and "pane_read_ms":{median,min,max} where the pane's read was timed.
void PrintJson(std::ostream& out, const std::string& name, const std::vector<Results>& results,
               const Results* pane_read);

}  // namespace pty_bench
