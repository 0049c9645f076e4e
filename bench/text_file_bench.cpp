// Reading a text file line by line through the machine's DOS, as the viewer loads a file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/dos/text_file.h"

namespace {

// A file of about `bytes` bytes in lines of 20 to 99 characters, ended by `line_end`.
std::string WriteTestFile(size_t bytes, const std::string& line_end) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("text_file_bench_" + std::to_string(getpid())))
          .string();
  std::ofstream file(path, std::ios::binary);
  size_t written = 0;
  for (int i = 0; written < bytes; ++i) {
    const std::string line(20 + i % 80, static_cast<char>('a' + i % 26));
    file << line << line_end;
    written += line.size() + line_end.size();
  }
  return path;
}

void ReadOneMegabyte(benchmark::State& state, const std::string& line_end) {
  host::HeadlessHost host;
  const std::string path = WriteTestFile(1 << 20, line_end);
  for (auto _ : state) {
    pc::TextFile file;
    file.Open(path);
    size_t lines = 0;
    while (!file.Eof()) {
      benchmark::DoNotOptimize(file.ReadLine(255));
      ++lines;
    }
    file.Close();
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
  std::filesystem::remove(path);
}

void BM_ReadDosTextFile(benchmark::State& state) {
  ReadOneMegabyte(state, "\r\n");
}
void BM_ReadHostTextFile(benchmark::State& state) {
  ReadOneMegabyte(state, "\n");
}

BENCHMARK(BM_ReadDosTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHostTextFile)->Unit(benchmark::kMillisecond);

}  // namespace
