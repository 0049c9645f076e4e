/*
 * Reduces each program's samples to a median, minimum and maximum per figure and writes them as a
 * table, a single line or JSON. All three outputs go through Summarise, which gives nothing for a
 * figure that no sample has; the table then shows a dash and the JSON leaves the key out.
 * Figures() sets the rows of the table and the order of the JSON keys, and the last program given
 * is the one the others are compared with.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace pty_bench {

namespace {

struct Summary {
  double median = 0, min = 0, max = 0;
};

// Samples without the figure are passed over, so a summary may rest on fewer values than there
// were runs.
std::optional<Summary> Summarise(const std::vector<Sample>& samples, const std::string& figure) {
  std::vector<double> values;
  for (const Sample& sample : samples) {
    if (const auto found = sample.find(figure); found != sample.end()) {
      values.push_back(found->second);
    }
  }
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  // Of 1, 2, 3, 10 the middle is index 2 and the median (2 + 3) / 2 = 2.5; of three values it is
  // the one at index 1.
  const size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return Summary{median, values.front(), values.back()};
}

// Two decimals only for fractions below 100: 3.14159 gives "3.14", 12 gives "12" and 123.4 gives
// "123". The test against 100 comes first, so large values never reach the cast to long.
std::string Format(double value) {
  char text[32];
  std::snprintf(
      text, sizeof text,
      value >= 100 || value == static_cast<double>(static_cast<long>(value)) ? "%.0f" : "%.2f",
      value);
  return text;
}

std::string Json(const Summary& summary) {
  return "{\"median\":" + Format(summary.median) + ",\"min\":" + Format(summary.min) +
         ",\"max\":" + Format(summary.max) + '}';
}

std::string Cell(const std::optional<Summary>& summary) {
  if (!summary) return "-";
  return Format(summary->median) + " [" + Format(summary->min) + "-" + Format(summary->max) + "]";
}

}  // namespace

void PrintTable(std::ostream& out, const std::vector<Results>& results) {
  char line[256];
  std::snprintf(line, sizeof line, "%-22s %-4s", "figure", "unit");
  out << line;
  for (const Results& r : results) {
    std::snprintf(line, sizeof line, " %24s", r.name.c_str());
    out << line;
  }
  // One ratio for each program but the last. Adding 1 to i rather than taking 1 from size() keeps
  // an empty list from wrapping round.
  for (size_t i = 0; i + 1 < results.size(); ++i) out << "  ratio " << i + 1;
  out << '\n';
  for (const auto& [figure, unit] : Figures()) {
    std::vector<std::optional<Summary>> summaries;
    for (const Results& r : results) summaries.push_back(Summarise(r.samples, figure));
    // Also true when there are no programs at all, so summaries.back() below always has an
    // element.
    if (std::none_of(summaries.begin(), summaries.end(), [](auto& s) { return s.has_value(); })) {
      continue;
    }
    std::snprintf(line, sizeof line, "%-22s %-4s", figure.c_str(), unit.c_str());
    out << line;
    for (const auto& summary : summaries) {
      std::snprintf(line, sizeof line, " %24s", Cell(summary).c_str());
      out << line;
    }
    const auto& reference = summaries.back();
    for (size_t i = 0; i + 1 < summaries.size(); ++i) {
      // A ratio needs both medians and a divisor above zero; 30 against a reference of 20 prints
      // 1.50.
      if (summaries[i] && reference && reference->median > 0) {
        std::snprintf(line, sizeof line, " %8.2f", summaries[i]->median / reference->median);
        out << line;
      }
    }
    out << '\n';
  }
  for (const Results& r : results) {
    const auto shown = Summarise(r.samples, "first_frame_shows_file");
    // One run below 1 is enough for the note: values of 1, 1 and 0 have a minimum of 0.
    if (shown && shown->min < 1) {
      out << r.name << ": the file's first line was not on the screen when its output settled"
          << " in every run; its first frame is timed to the settled output\n";
    }
  }
}

void PrintPaneRead(std::ostream& out, const Results& pane_read) {
  out << "pane read alone: " << Cell(Summarise(pane_read.samples, "pane_read_ms")) << " ms\n";
}

void PrintJson(std::ostream& out, const std::string& name, const std::vector<Results>& results,
               const Results* pane_read) {
  // The number of runs is taken from the first program alone, and is 0 when there is none.
  out << "{\"case\":\"" << name
      << "\",\"runs\":" << (results.empty() ? 0 : results.front().samples.size())
      << ",\"programs\":{";
  for (size_t i = 0; i < results.size(); ++i) {
    out << (i ? "," : "") << '"' << results[i].name << "\":{";
    // Figures may be skipped, so the comma depends on what has been written and not on the
    // position in the list.
    bool first = true;
    for (const auto& [figure, unit] : Figures()) {
      const auto summary = Summarise(results[i].samples, figure);
      if (!summary) continue;
      out << (first ? "" : ",") << '"' << figure << "\":" << Json(*summary);
      first = false;
    }
    out << '}';
  }
  out << '}';
  // A null pointer and samples without the figure both leave the key out.
  if (pane_read != nullptr) {
    if (const auto read = Summarise(pane_read->samples, "pane_read_ms")) {
      out << ",\"pane_read_ms\":" << Json(*read);
    }
  }
  out << "}\n";
}

}  // namespace pty_bench
