#include "measure.h"

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "least_bytes.h"
#include "pty_session.h"

namespace pty_bench {

namespace {

using std::chrono::milliseconds;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// CPU time the process has used, all its threads together, from the scheduler's own count.
double CpuMilliseconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total_ns = 0;
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
    double ns = 0;
    if (schedstat >> ns) total_ns += ns;
  }
  closedir(dir);
  return total_ns / 1e6;
}

// Peak resident memory in kB (VmHWM), 0 when the process is gone.
double PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6));
  }
  return 0;
}

// The keys as xterm sends them, the cursor keys in the form the program asked for (DECCKM).
std::string KeyBytes(const std::string& key, bool application_cursor_keys) {
  const std::string cursor_prefix = application_cursor_keys ? "\x1bO" : "\x1b[";
  if (key == "PgDn") return "\x1b[6~";
  if (key == "Down") return cursor_prefix + "B";
  if (key == "Right") return cursor_prefix + "C";
  if (key == "End") return cursor_prefix + "F";
  return key;
}

bool ShowsLine(const terminal_model::Screen& screen, const std::string& line) {
  for (int row = 0; row < screen.rows(); ++row) {
    if (screen.RowText(row).find(line) != std::string::npos) return true;
  }
  return false;
}

// The bytes with ESC shown as \e and other controls as \xNN.
std::string Escaped(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1B) {
      shown += "\\e";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The screen after a step, and the bytes that made it.
void Dump(const Setup& setup, const std::string& program, const std::string& step,
          PtySession& session) {
  const std::string output = session.TakeOutput();
  if (!setup.dump_screens) return;
  std::cerr << "--- " << program << ", " << step << '\n';
  const terminal_model::Screen& screen = session.screen();
  for (int row = 0; row < screen.rows(); ++row) std::cerr << screen.RowText(row) << '\n';
  std::cerr << "--- " << output.size() << " bytes: " << Escaped(output) << '\n';
}

void MeasureFirstFrame(PtySession& session, const Program& program, const Setup& setup,
                       Sample& sample) {
  const bool shown = session.WaitUntilSettled(
      setup.quiet, milliseconds(5000),
      [&](const terminal_model::Screen& screen) { return ShowsLine(screen, setup.first_line); });
  if (!shown) session.WaitUntilSettled(setup.quiet, milliseconds(2000), [](auto&) { return true; });
  sample["first_frame_ms"] = Milliseconds(session.last_output() - session.started());
  sample["first_frame_bytes"] = static_cast<double>(session.bytes_read());
  sample["first_frame_shows_file"] = shown ? 1 : 0;
  // Read once the output has settled: the CPU time start-up took, idle since.
  sample["first_frame_cpu_ms"] = CpuMilliseconds(session.pid());
  Dump(setup, program.name, "first frame", session);
}

void MeasureIdle(PtySession& session, const Setup& setup, Sample& sample) {
  const double before = CpuMilliseconds(session.pid());
  session.ReadFor(setup.idle);
  sample["idle_cpu_ms"] = CpuMilliseconds(session.pid()) - before;
}

// Sends the key and takes the bytes and the time until the output settles; returns the screen
// from before the key. Returns false when the program has ended.
bool MeasureKey(PtySession& session, const Program& program, const Setup& setup,
                const std::string& key, terminal_model::Screen& before, Sample& sample) {
  if (!session.Running()) return false;
  before = session.screen();
  session.TakeOutput();
  const size_t bytes_before = session.bytes_read();
  const auto sent = Clock::now();
  session.Write(KeyBytes(key, session.screen().application_cursor_keys()));
  session.WaitUntilSettled(setup.quiet, milliseconds(3000), [](auto&) { return true; });
  if (!session.Running()) return false;
  const size_t bytes = session.bytes_read() - bytes_before;
  std::string name = key;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  sample[name + "_bytes"] = static_cast<double>(bytes);
  sample[name + "_ms"] = bytes > 0 ? Milliseconds(session.last_output() - sent) : 0;
  Dump(setup, program.name, key, session);
  return true;
}

void MeasureKeys(PtySession& session, const Program& program, const Setup& setup, Sample& sample) {
  terminal_model::Screen before(setup.columns, setup.rows);
  if (!MeasureKey(session, program, setup, "PgDn", before, sample)) return;
  sample["pgdn_least_bytes"] = static_cast<double>(LeastBytes(before, session.screen()));
  if (!program.zoom_key.empty()) {
    session.Write(program.zoom_key);
    session.WaitUntilSettled(setup.quiet, milliseconds(3000), [](auto&) { return true; });
  }
  // Down is measured as the second of two, so that what the first sets up once for scrolling
  // (a scroll region, the pen) is left out of what a line costs.
  session.Write(KeyBytes("Down", session.screen().application_cursor_keys()));
  session.WaitUntilSettled(setup.quiet, milliseconds(3000), [](auto&) { return true; });
  for (const char* key : {"Down", "Right", "End"}) {
    if (!MeasureKey(session, program, setup, key, before, sample)) return;
  }
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& Figures() {
  static const std::vector<std::pair<std::string, std::string>> kFigures = {
      {"first_frame_ms", "ms"},   {"first_frame_cpu_ms", "ms"},
      {"first_frame_bytes", "B"}, {"pgdn_bytes", "B"},
      {"pgdn_least_bytes", "B"},  {"pgdn_ms", "ms"},
      {"down_bytes", "B"},        {"down_ms", "ms"},
      {"right_bytes", "B"},       {"right_ms", "ms"},
      {"end_bytes", "B"},         {"end_ms", "ms"},
      {"peak_resident_kb", "kB"}, {"idle_cpu_ms", "ms"},
  };
  return kFigures;
}

Sample MeasureOnce(const Program& program, const Setup& setup) {
  Sample sample;
  PtySession session(program.command, setup.environment, setup.columns, setup.rows, setup.terminal);
  MeasureFirstFrame(session, program, setup, sample);
  MeasureIdle(session, setup, sample);
  double peak = PeakResidentKb(session.pid());
  MeasureKeys(session, program, setup, sample);
  if (session.Running()) peak = std::max(peak, PeakResidentKb(session.pid()));
  sample["peak_resident_kb"] = peak;
  return sample;
}

}  // namespace pty_bench
