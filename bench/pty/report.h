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

// The figures side by side: median and range of each program's runs, and the first program's
// median over the second's.
void PrintTable(std::ostream& out, const std::vector<Results>& results);

// The same as one line of JSON: {"runs":N,"programs":{name:{figure:{median,min,max}}}}.
void PrintJson(std::ostream& out, const std::vector<Results>& results);

}  // namespace pty_bench
