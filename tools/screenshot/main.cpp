// Pictures of the program as a PC's screen shows it: runs the program on the headless host with
// an optional file to show, types the given keys, and when the program waits with every key
// taken writes its screen, drawn from the VGA's state, to a PNG file.
//
//   screenshot OUT.png [FILE [KEY...]]
//
// Each KEY is a BIOS key code in hexadecimal (3D00 is F3, 011B is Esc), or "-" to let the
// program's animations run their course (a second of machine time).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/picture/text_picture.h"
#include "png_file.h"
#include "viewer/entry.h"

namespace {

bool QueueKeys(host::HeadlessHost& host, int argc, char** argv) {
  for (int i = 3; i < argc; ++i) {
    const std::string key = argv[i];
    if (key == "-") {
      host.QueueWait(std::chrono::seconds(1));
      continue;
    }
    char* end = nullptr;
    const unsigned long code = std::strtoul(key.c_str(), &end, 16);
    if (key.empty() || *end != '\0' || code > 0xFFFF) {
      std::fprintf(stderr, "screenshot: not a key code: %s\n", key.c_str());
      return false;
    }
    host.QueueKey(static_cast<uint16_t>(code));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: screenshot OUT.png [FILE [KEY...]]\n", stderr);
    return 2;
  }
  host::HeadlessHost host;
  if (!QueueKeys(host, argc, argv)) return 2;
  bool written = false;
  std::string error;
  host.QueueAction([&] {
    written = WritePng(host::DrawTextScreen(host.machine().vga()), argv[1], error);
    throw host::ScriptExhausted();
  });
  std::vector<char*> program_arguments{argv[0]};
  if (argc > 2) program_arguments.push_back(argv[2]);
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
