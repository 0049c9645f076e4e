/*
 * Generates the text files from line numbers alone, with nothing random, so the same code writes
 * the same bytes each time. Write asks a length function for the size of each line, has Line fill
 * it, and returns the file's description.
 */
#include "test_files.h"

#include <cstdio>
#include <fstream>

namespace pty_bench {

namespace {

constexpr int kLines = 5000;
constexpr size_t kLongLine = 255;
constexpr size_t kLargeFileBytes = 50u << 20;
// As much of the first line as every program shows on the narrowest screen.
constexpr size_t kFirstText = 20;

// Line n of `length` characters: its number and words of letters.
std::string Line(int n, size_t length) {
  char number[16];
  std::snprintf(number, sizeof number, "%05d ", n % 100000);
  std::string line = number;
  for (int word = 0; line.size() < length; ++word) {
    line += std::string(static_cast<size_t>(1 + (n + word * 5) % 9),
                        static_cast<char>('a' + (n + word) % 26));
    line += ' ';
  }
  // The last word usually runs past the length and is cut here.
  line.resize(length);
  return line;
}

size_t MixedLength(int n) {
  return n % 10 == 3 ? 120 + static_cast<size_t>(n % 60) : 10 + static_cast<size_t>(n * 37 % 69);
}

template <typename Length>
TestFile Write(const std::string& name, const std::string& path, Length length, bool too_long,
               int lines, size_t bytes) {
  std::ofstream file(path);
  size_t written = 0;
  // Goes on until both limits are met, so a 0 switches one off; a file bounded by bytes ends with
  // a whole line.
  for (int n = 1; n <= lines || written < bytes; ++n) {
    const std::string line = Line(n, length(n));
    file << line << '\n';
    written += line.size() + 1;
  }
  return {name, path, Line(1, length(1)).substr(0, kFirstText), too_long};
}

}  // namespace

std::vector<TestFile> WriteTestFiles(const std::string& directory) {
  return {
      Write("5000 lines", directory + "/lines.txt", MixedLength, false, kLines, 0),
      Write(
          "5000 x 255", directory + "/long-lines.txt", [](int) { return kLongLine; }, false, kLines,
          0),
      Write("50 MB", directory + "/large.txt", MixedLength, true, 0, kLargeFileBytes),
  };
}

}  // namespace pty_bench
