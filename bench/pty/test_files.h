#pragma once

#include <string>
#include <vector>

namespace pty_bench {

// A generated file both programs view: its name in the report, where it is, the text its first
// line starts with, and whether it has more lines than the viewer keeps.
struct TestFile {
  std::string name;
  std::string path;
  std::string first_text;
  bool too_long = false;
};

// Writes the three files into `directory`: 5000 lines of 10 to 78 characters, every tenth one
// 120 to 179 (wider than the screen, so that there is something to shift); 5000 lines of 255
// characters; and lines of the first kind up to 50 MB.
std::vector<TestFile> WriteTestFiles(const std::string& directory);

}  // namespace pty_bench
