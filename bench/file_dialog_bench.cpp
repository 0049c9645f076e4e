// Opening the file dialog on a large folder: reading, converting and sorting its entries into
// the list, past the list's limit (so with the "Too many files." warning).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "platform/dialogs/tfiledialog.h"
#include "platform/dialogs/tfilelist.h"

namespace {

namespace fs = std::filesystem;

// Parts whose messages are answered at once, so that the warning does not wait for a key.
class QuietParts : public TFileDialogParts {
 public:
  uint16_t ShowMessage(std::string_view, uint16_t) const override { return cmOK; }
};

// A folder of `count` empty files with names of varying length, and a few subfolders.
fs::path MakeFolder(int count) {
  std::string pattern = (fs::temp_directory_path() / "file_dialog_bench_XXXXXX").string();
  fs::path folder = mkdtemp(pattern.data());
  for (int i = 0; i < count; ++i) {
    std::ofstream(folder /
                  ("file_" + std::to_string(i * 7919 % count) + std::string(i % 13, 'x') + ".txt"));
  }
  for (int i = 0; i < 20; ++i) fs::create_directory(folder / ("folder_" + std::to_string(i)));
  return folder;
}

void BM_OpenFileDialog(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const fs::path folder = MakeFolder(count);
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  host::HeadlessHost host;
  QuietParts parts;
  for (auto _ : state) {
    auto* dialog = new TFileDialog("*.*", "View a file", "File ~n~ame", fdOkButton, 100, parts);
    benchmark::DoNotOptimize(dialog->Core.FileList->Range);
    delete dialog;
  }
  fs::current_path(saved);
  fs::remove_all(folder);
}

BENCHMARK(BM_OpenFileDialog)->Arg(300)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
