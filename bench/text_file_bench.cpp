// Reading a text file line by line through the machine's DOS, as the viewer loads a file: a
// megabyte in lines of either ending, the 5000 lines of 80 characters a long file has, and a
// file of 8 MB with no line end at all, whose one line is kept to its first characters and the
// rest skipped, against reading the same file from the host and copying its bytes in memory;
// and the 5000 lines again read as UTF-8 text, in ASCII and in accented letters. Then the
// viewer's whole load of 5000 lines, each into a heap block of its own and the line table, in
// lines of 10 to 78 characters with every tenth of 120 to 179 and in lines of 255.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/dos/utf8_text_setting.h"
#include "runtime/text_file.h"
#include "viewer/viewer_interior.h"

namespace {

constexpr size_t kMaxLineChars = 255;

std::string TestFilePath() {
  return (std::filesystem::temp_directory_path() / ("text_file_bench_" + std::to_string(getpid())))
      .string();
}

// A file of about `bytes` bytes in lines of 20 to 99 characters, ended by `line_end`.
std::string WriteTestFile(size_t bytes, const std::string& line_end) {
  const std::string path = TestFilePath();
  std::ofstream file(path, std::ios::binary);
  size_t written = 0;
  for (int i = 0; written < bytes; ++i) {
    const std::string line(static_cast<size_t>(20 + i % 80), static_cast<char>('a' + i % 26));
    file << line << line_end;
    written += line.size() + line_end.size();
  }
  return path;
}

std::string WriteLines(int lines, size_t length) {
  const std::string path = TestFilePath();
  std::ofstream file(path, std::ios::binary);
  for (int i = 0; i < lines; ++i) {
    file << std::string(length, static_cast<char>('a' + i % 26)) << '\n';
  }
  return path;
}

std::string WriteOneLine(size_t bytes) {
  const std::string path = TestFilePath();
  std::ofstream file(path, std::ios::binary);
  file << std::string(bytes, 'x');
  return path;
}

// Reads the whole file each iteration and counts its bytes as processed.
void ReadWhole(benchmark::State& state, const std::string& path) {
  host::HeadlessHost host;
  for (auto _ : state) {
    pc::TextFile file;
    file.Open(path);
    size_t lines = 0;
    std::string spill;
    while (const auto line = file.NextLine(kMaxLineChars, spill)) {
      benchmark::DoNotOptimize(line->data());
      ++lines;
    }
    file.Close();
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}

void BM_ReadDosTextFile(benchmark::State& state) {
  ReadWhole(state, WriteTestFile(1 << 20, "\r\n"));
}
void BM_ReadHostTextFile(benchmark::State& state) {
  ReadWhole(state, WriteTestFile(1 << 20, "\n"));
}
// The whole of a 5000-line file, each line 80 characters: well within 2 ms.
void BM_Read5000LinesOf80(benchmark::State& state) {
  ReadWhole(state, WriteLines(5000, 80));
}
// 8 MB with no line end: the line's first characters kept and the rest skipped.
void BM_SkipEightMegabyteLine(benchmark::State& state) {
  ReadWhole(state, WriteOneLine(8 << 20));
}
// The 5000 lines of 80 characters through the UTF-8 text reading: 80 bytes of ASCII, then 160
// bytes of two-byte letters a line.
void BM_Read5000LinesOf80AsUtf8Text(benchmark::State& state) {
  pc::SetUtf8TextReading(true);
  ReadWhole(state, WriteLines(5000, 80));
  pc::SetUtf8TextReading(false);
}
void BM_Read5000LinesOf80AccentedAsUtf8Text(benchmark::State& state) {
  const std::string path = TestFilePath();
  {
    std::ofstream file(path, std::ios::binary);
    std::string line;
    for (int i = 0; i < 80; ++i) line += "\xC3\xA9";
    for (int i = 0; i < 5000; ++i) file << line << '\n';
  }
  pc::SetUtf8TextReading(true);
  ReadWhole(state, path);
  pc::SetUtf8TextReading(false);
}
// The viewer's load into a window's interior, which is made once; each load frees the lines of
// the one before.
void LoadLines(benchmark::State& state, const std::string& path) {
  host::HeadlessHost host;
  TViewerInterior interior(TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, {});
  for (auto _ : state) benchmark::DoNotOptimize(interior.LoadFile(path));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 5000);
  std::filesystem::remove(path);
}
void BM_Load5000MixedLines(benchmark::State& state) {
  const std::string path = TestFilePath();
  {
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < 5000; ++i) {
      const int length = i % 10 == 9 ? 120 + i * 7 % 60 : 10 + i * 13 % 69;
      file << std::string(static_cast<size_t>(length), static_cast<char>('a' + i % 26)) << '\n';
    }
  }
  LoadLines(state, path);
}
void BM_Load5000LinesOf255(benchmark::State& state) {
  LoadLines(state, WriteLines(5000, 255));
}
// The floor for any reader of the file: its 8 MB read from the host in the same blocks.
void BM_ReadEightMegabytesFromHost(benchmark::State& state) {
  const std::string path = WriteOneLine(8 << 20);
  std::vector<char> block(pc::TextFile::kBufferSize);
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    while (read(fd, block.data(), block.size()) > 0) benchmark::DoNotOptimize(block.data());
    close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (8 << 20));
  std::filesystem::remove(path);
}
// What memory speed is on this machine: the same 8 MB copied once.
void BM_CopyEightMegabytes(benchmark::State& state) {
  const std::vector<char> from(8 << 20, 'x');
  std::vector<char> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(from.size()));
}

BENCHMARK(BM_ReadDosTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHostTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read5000LinesOf80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read5000LinesOf80AsUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read5000LinesOf80AccentedAsUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load5000MixedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load5000LinesOf255)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipEightMegabyteLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEightMegabytesFromHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyEightMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
