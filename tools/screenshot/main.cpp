// Pictures of the program as a PC's screen shows it: runs the program on the headless host with
// an optional file to show, types the given keys, and when the program waits with every key
// taken writes its screen, drawn from the VGA's state, to a PNG file.
//
//   screenshot [--plain] OUT.png [FILE [KEY...]]
//
// Each KEY is a BIOS key code in hexadecimal (3D00 is F3, 011B is Esc), "=TEXT" to type TEXT one
// key per character, or "-" to let the program's animations run their course (a second of
// machine time). With --plain the machine reports a system that cannot show redefined character
// shapes, so the program keeps to its plain look.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/picture/text_picture.h"
#include "machine/machine.h"
#include "png_file.h"
#include "viewer/entry.h"

namespace {

bool QueueKey(host::HeadlessHost& host, const std::string& key) {
  if (key == "-") {
    host.QueueWait(std::chrono::seconds(1));
    return true;
  }
  if (key.size() > 1 && key.front() == '=') {
    try {
      host.QueueText(key.substr(1));
      return true;
    } catch (const std::invalid_argument&) {
      return false;
    }
  }
  char* end = nullptr;
  const unsigned long code = std::strtoul(key.c_str(), &end, 16);
  if (key.empty() || *end != '\0' || code > 0xFFFF) return false;
  host.QueueKey(static_cast<uint16_t>(code));
  return true;
}

bool QueueKeys(host::HeadlessHost& host, const std::vector<char*>& keys) {
  for (const char* key : keys) {
    if (!QueueKey(host, key)) {
      std::fprintf(stderr, "screenshot: not a key: %s\n", key);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv + 1, argv + argc);
  host::HeadlessHost::Options options;
  if (!arguments.empty() && std::strcmp(arguments.front(), "--plain") == 0) {
    options.shows_redefined_glyphs = false;
    arguments.erase(arguments.begin());
  }
  if (arguments.empty()) {
    std::fputs("usage: screenshot [--plain] OUT.png [FILE [KEY...]]\n", stderr);
    return 2;
  }
  host::HeadlessHost host(options);
  if (arguments.size() > 2 &&
      !QueueKeys(host, std::vector<char*>(arguments.begin() + 2, arguments.end()))) {
    return 2;
  }
  bool written = false;
  std::string error;
  host.QueueAction([&] {
    written = WritePng(host::DrawTextScreen(host.machine().vga()), arguments[0], error);
    throw host::ScriptExhausted();
  });
  std::vector<char*> program_arguments{argv[0]};
  if (arguments.size() > 1) program_arguments.push_back(arguments[1]);
  try {
    ViewerMain(static_cast<int>(program_arguments.size()), program_arguments.data());
  } catch (const host::ScriptExhausted&) {
  }
  if (!written) {
    std::fprintf(stderr, "screenshot: %s\n",
                 error.empty() ? "the program ended before its screen was taken" : error.c_str());
    return 1;
  }
  return 0;
}
