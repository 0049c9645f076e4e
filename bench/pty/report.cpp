/*
 * Boils the runs' samples down to medians and ranges and prints them as a table, a pane read
 * comparison and JSON. All three printers go through Summarise, and the table and the JSON take
 * their figures and order from Figures(). The comparisons between programs depend on position: the
 * first result is divided by the second.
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

// Runs without the figure are left out, not counted as zero; nullopt means no run had it. For 4,
// 1, 3, 2 the sorted middle pair is 2 and 3, giving a median of 2.5.
std::optional<Summary> Summarise(const std::vector<Sample>& samples, const std::string& figure) {
  std::vector<double> values;
  for (const Sample& sample : samples) {
    if (const auto found = sample.find(figure); found != sample.end()) {
      values.push_back(found->second);
    }
  }
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return Summary{median, values.front(), values.back()};
}

// Whole numbers and values from 100 up are printed without decimals: 12 gives "12", 150.7 gives
// "151", 3.14159 gives "3.14".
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
  std::snprintf(line, sizeof line, "%-20s %-4s", "figure", "unit");
  out << line;
  for (const Results& r : results) {
    std::snprintf(line, sizeof line, " %24s", r.name.c_str());
    out << line;
  }
  out << "    ratio\n";
  for (const auto& [figure, unit] : Figures()) {
    std::snprintf(line, sizeof line, "%-20s %-4s", figure.c_str(), unit.c_str());
    out << line;
    std::vector<std::optional<Summary>> summaries;
    for (const Results& r : results) {
      summaries.push_back(Summarise(r.samples, figure));
      std::snprintf(line, sizeof line, " %24s", Cell(summaries.back()).c_str());
      out << line;
    }
    // Left blank unless there are exactly two programs with the figure and the divisor is above
    // zero, as idle CPU time may be 0.
    if (summaries.size() == 2 && summaries[0] && summaries[1] && summaries[1]->median > 0) {
      std::snprintf(line, sizeof line, " %8.2f", summaries[0]->median / summaries[1]->median);
      out << line;
    }
    out << '\n';
  }
  for (const Results& r : results) {
    const auto bytes = Summarise(r.samples, "pgdn_bytes");
    const auto least = Summarise(r.samples, "pgdn_least_bytes");
    // The medians are taken separately and then divided: 1200 bytes against a least of 800 prints
    // 1.50.
    if (bytes && least && least->median > 0) {
      std::snprintf(line, sizeof line, "%s: PgDn bytes over the least for its change: %.2f\n",
                    r.name.c_str(), bytes->median / least->median);
      out << line;
    }
  }
  for (const Results& r : results) {
    const auto shown = Summarise(r.samples, "first_frame_shows_file");
    // Each run records 1 or 0, so a minimum below 1 means at least one run missed the line.
    if (shown && shown->min < 1) {
      out << r.name << ": the file's first line was not on the screen when its output settled"
          << " in every run; its first frame is timed to the settled output\n";
    }
  }
}

void PrintPaneRead(std::ostream& out, const Results& pane_read,
                   const std::vector<Results>& results) {
  const auto read = Summarise(pane_read.samples, "pane_read_ms");
  out << "pane read alone: " << Cell(read) << " ms\n";
  if (!read || results.size() != 2) return;
  const auto first = Summarise(results[0].samples, "first_frame_ms");
  const auto second = Summarise(results[1].samples, "first_frame_ms");
  if (!first || !second) return;
  char line[256];
  // With first frames of 60 ms and 20 ms and a read of 10 ms, this prints 60 / 30 = 2.00.
  std::snprintf(line, sizeof line, "%s: first frame over %s's plus the pane read: %.2f\n",
                results[0].name.c_str(), results[1].name.c_str(),
                first->median / (second->median + read->median));
  out << line;
}

void PrintJson(std::ostream& out, const std::vector<Results>& results, const Results* pane_read) {
  out << "{\"runs\":" << (results.empty() ? 0 : results.front().samples.size())
      << ",\"programs\":{";
  for (size_t i = 0; i < results.size(); ++i) {
    out << (i ? "," : "") << '"' << results[i].name << "\":{";
    // Tracks the comma apart from the loop, because figures without a summary are skipped and may
    // include the first.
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
  if (pane_read != nullptr) {
    // The key is left out when no read succeeded, even with pane_read given.
    if (const auto read = Summarise(pane_read->samples, "pane_read_ms")) {
      out << ",\"pane_read_ms\":" << Json(*read);
    }
  }
  out << "}\n";
}

}  // namespace pty_bench
