// The viewer's line loader on random files, read through the machine's DOS and the run-time's
// text files as the program reads them: raw bytes, and a random piece repeated, so that files
// run past 5000 lines and their line ends fall across the text file's buffers. The line store
// must keep its shape (at most 5000 lines of at most 255 characters, nil for an empty line, the
// longest line's length and the line count as the scroll limit) and hold exactly the file's
// lines: ended by CR, CR LF or LF, the text ended by Ctrl-Z, a longer line cut, and the
// "File too big" box shown exactly when lines were left out.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "look/str_collection.h"
#include "platform/base/strings.h"
#include "platform/base/tevent.h"
#include "screen/glyph_application.h"
#include "viewer/viewer_interior.h"

namespace {

constexpr size_t kLongestFile = 2 * 1024 * 1024;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "line loader fuzz: %s\n", what);
  std::abort();
}

// One application and one scratch folder for the whole run.
struct Program {
  Program() {
    std::string pattern = (std::filesystem::temp_directory_path() / "line_loader_XXXXXX").string();
    directory = mkdtemp(pattern.data());
  }
  ~Program() { std::filesystem::remove_all(directory); }

  host::HeadlessHost host;
  std::unique_ptr<TGlyphApplication> application = std::make_unique<TGlyphApplication>();
  std::string directory;
};

Program& TheProgram() {
  static Program program;
  return program;
}

// The lines of a text file as the run-time's text files read them.
std::vector<std::string> LinesOf(const std::string& contents) {
  const std::string text = contents.substr(0, contents.find('\x1a'));
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines.push_back(text.substr(at, std::min(end - at, MaxLineLength)));
    at = end + 1;
    if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

std::string Contents(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) return data.ConsumeRemainingBytesAsString();
  const size_t copies = data.ConsumeIntegralInRange<size_t>(1, 20000);
  const std::string piece = data.ConsumeRemainingBytesAsString();
  std::string contents;
  for (size_t i = 0; i < copies && contents.size() + piece.size() <= kLongestFile; ++i) {
    contents += piece;
  }
  return contents;
}

void CheckStore(const TViewerInterior& interior, const std::vector<std::string>& expected) {
  const TStrCollection& lines = *interior.Lines;
  Require(lines.Count <= MaxLines, "more than 5000 lines");
  Require(static_cast<size_t>(lines.Count) == std::min<size_t>(expected.size(), MaxLines),
          "another number of lines than the file has");
  int longest = 0;
  for (int i = 0; i < lines.Count; ++i) {
    const auto line = static_cast<PString>(lines.At(i));
    Require(line == nullptr || line[0] > 0, "an empty line that is not nil");
    const std::string_view text = StrView(line);
    Require(text.size() <= MaxLineLength, "a line longer than 255 characters");
    Require(text == expected[static_cast<size_t>(i)], "a line the file does not have");
    longest = std::max(longest, static_cast<int>(text.size()));
  }
  Require(interior.Limit.x == longest, "the horizontal limit is not the longest line");
  Require(interior.Limit.y == lines.Count, "the vertical limit is not the line count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Program& program = TheProgram();
  const std::string contents = Contents(data);
  const std::string path = program.directory + "/file.txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;

  const std::vector<std::string> expected = LinesOf(contents);
  // The box that says lines were left out waits for its OK.
  if (expected.size() > static_cast<size_t>(MaxLines)) program.host.QueueKey(kbEnter);
  auto interior =
      std::make_unique<TViewerInterior>(TRect(0, 0, 80, 20), nullptr, nullptr, nullptr, "");
  Require(interior->LoadFile(path, OpenFailure::kReport) == 0, "the file could not be read");
  Require(program.host.ScriptDone(), "the box for a file too big did not come");
  CheckStore(*interior, expected);
  return 0;
}
