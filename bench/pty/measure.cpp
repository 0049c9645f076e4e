#include "measure.h"

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "change_floor.h"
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
std::string CursorKey(char final_byte, bool application_cursor_keys) {
  return (application_cursor_keys ? "\x1bO" : "\x1b[") + std::string(1, final_byte);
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

// Something other than the default blank on the screen.
bool ShowsAnything(const terminal_model::Screen& screen) {
  const terminal_model::Cell blank;
  for (int row = 0; row < screen.rows(); ++row) {
    for (int column = 0; column < screen.columns(); ++column) {
      if (screen.At(column, row) != blank) return true;
    }
  }
  return false;
}

// On a file longer than it keeps the viewer first shows a message; the time it then takes from
// the key that closes it to the text is added to the message's, as for a user who closes it at
// once.
void MeasureFirstFrame(PtySession& session, const Program& program, const Setup& setup,
                       Sample& sample) {
  const int visible = session.Watch(ShowsAnything);
  const auto shows_text = [&](const terminal_model::Screen& screen) {
    return ShowsLine(screen, setup.first_text);
  };
  const int text = session.Watch(shows_text);
  bool shown = session.WaitUntilSettled(setup.quiet, milliseconds(5000), shows_text);
  Clock::duration closing{};
  if (!shown && setup.file_too_long && !program.too_long_key.empty()) {
    const auto sent = Clock::now();
    closing = sent - session.last_output();
    session.Write(program.too_long_key);
    shown = session.WaitUntilSettled(setup.quiet, milliseconds(5000), shows_text);
  }
  if (!shown) session.WaitUntilSettled(setup.quiet, milliseconds(2000), [](auto&) { return true; });
  const auto since_start = [&](std::optional<Clock::time_point> when, Clock::duration wait) {
    return Milliseconds(when.value_or(session.last_output()) - session.started() - wait);
  };
  sample["first_output_ms"] = since_start(session.WhenFirst(visible), {});
  sample["first_text_ms"] = since_start(session.WhenFirst(text), closing);
  sample["first_frame_ms"] = since_start(session.last_output(), closing);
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

// Sends the keys and reads until their output has come and settled. Returns false when the
// program has ended.
bool Press(PtySession& session, const Setup& setup, const std::string& keys) {
  if (!session.Running()) return false;
  const size_t before = session.bytes_read();
  session.Write(keys);
  session.WaitUntilSettled(setup.quiet, milliseconds(5000),
                           [&](auto&) { return session.bytes_read() > before; });
  return session.Running();
}

// Sends the keys and takes the bytes, the time until the output settles and the floor of the
// change they made. Returns false when the program has ended.
bool MeasureKey(PtySession& session, const Program& program, const Setup& setup,
                const std::string& name, const std::string& keys, Sample& sample) {
  const terminal_model::Screen before = session.screen();
  session.TakeOutput();
  const size_t bytes_before = session.bytes_read();
  const auto sent = Clock::now();
  if (!Press(session, setup, keys)) return false;
  const size_t bytes = session.bytes_read() - bytes_before;
  sample[name + "_bytes"] = static_cast<double>(bytes);
  sample[name + "_floor_bytes"] =
      static_cast<double>(ChangeFloor(before, session.screen(), program.side_margins));
  sample[name + "_ms"] = bytes > 0 ? Milliseconds(session.last_output() - sent) : 0;
  Dump(setup, program.name, name, session);
  return true;
}

// In the whole screen: PgDn, a line down (the second of two, so that what the first sets up
// once for scrolling, a scroll region or the pen, is left out), a column right, the last page.
void MeasureKeys(PtySession& session, const Program& program, const Setup& setup, Sample& sample) {
  if (!program.zoom_key.empty() && !Press(session, setup, program.zoom_key)) return;
  const auto cursor = [&](char key) {
    return CursorKey(key, session.screen().application_cursor_keys());
  };
  if (!MeasureKey(session, program, setup, "pgdn", "\x1b[6~", sample)) return;
  if (!Press(session, setup, cursor('B'))) return;
  if (!MeasureKey(session, program, setup, "down", cursor('B'), sample)) return;
  if (!MeasureKey(session, program, setup, "right", cursor('C'), sample)) return;
  MeasureKey(session, program, setup, "last_page", program.last_page_key, sample);
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& Figures() {
  static const std::vector<std::pair<std::string, std::string>> kFigures = {
      {"first_output_ms", "ms"},    {"first_text_ms", "ms"},        {"first_frame_ms", "ms"},
      {"first_frame_cpu_ms", "ms"}, {"first_frame_bytes", "B"},     {"pgdn_ms", "ms"},
      {"pgdn_bytes", "B"},          {"pgdn_floor_bytes", "B"},      {"down_ms", "ms"},
      {"down_bytes", "B"},          {"down_floor_bytes", "B"},      {"right_ms", "ms"},
      {"right_bytes", "B"},         {"right_floor_bytes", "B"},     {"last_page_ms", "ms"},
      {"last_page_bytes", "B"},     {"last_page_floor_bytes", "B"}, {"peak_resident_kb", "kB"},
      {"idle_cpu_ms", "ms"},
  };
  return kFigures;
}

Sample MeasureOnce(const Program& program, const Setup& setup) {
  Sample sample;
  PtySession session(program.command, setup.environment, setup.columns, setup.rows,
                     {.side_margins = program.side_margins});
  MeasureFirstFrame(session, program, setup, sample);
  if (setup.idle.count() > 0) MeasureIdle(session, setup, sample);
  double peak = PeakResidentKb(session.pid());
  MeasureKeys(session, program, setup, sample);
  if (session.Running()) peak = std::max(peak, PeakResidentKb(session.pid()));
  sample["peak_resident_kb"] = peak;
  return sample;
}

}  // namespace pty_bench
