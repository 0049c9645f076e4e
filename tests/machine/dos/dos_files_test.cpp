#include "machine/dos/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/host_link.h"

namespace {

using FileKind = pc::HostLink::FileKind;

// A host that notes what each read of a host file asked it to wait for.
class FileWaitHost final : public pc::HostLink {
 public:
  Duration Now() override { return {}; }
  void WaitForInput(std::optional<Duration>, WaitKind) override {}
  void WaitForFile(int fd, FileKind kind) override {
    kinds.push_back(kind);
    HostLink::WaitForFile(fd, kind);
  }
  bool ShowsRedefinedGlyphs() const override { return false; }

  std::vector<FileKind> kinds;
};

struct WaitCase {
  const char* name;
  bool named_pipe;  // else a file on disk
  std::string contents;
  FileKind kind;
};

class DosFileWaits : public testing::TestWithParam<WaitCase> {
 protected:
  DosFileWaits() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dos_files_XXXXXX").string();
    path_ = std::string(mkdtemp(pattern.data())) + "/file";
  }
  ~DosFileWaits() override {
    if (writer_ >= 0) close(writer_);
    std::filesystem::remove_all(std::filesystem::path(path_).parent_path());
  }

  // Opens the file through DOS, with the pipe's writer giving the contents.
  uint16_t Open(pc::DosFiles& files, const WaitCase& c) {
    if (c.named_pipe) {
      EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    } else {
      std::ofstream(path_, std::ios::binary) << c.contents;
    }
    const pc::DosResult opened = files.Open(path_, pc::DosFiles::kReadOnly);
    EXPECT_TRUE(opened.ok());
    if (c.named_pipe) {
      writer_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      EXPECT_EQ(write(writer_, c.contents.data(), c.contents.size()),
                static_cast<ssize_t>(c.contents.size()));
    }
    return static_cast<uint16_t>(opened.value);
  }

  std::string path_;
  int writer_ = -1;
};

// A file on disk is read without a wait for it; one of no size may be one of the kernel's whose
// reads wait (/proc/kmsg), and is waited for as a pipe is.
TEST_P(DosFileWaits, AReadWaitsOnlyForAFileThatMayKeepIt) {
  const WaitCase& c = GetParam();
  FileWaitHost host;
  pc::DosFiles files(host);
  const uint16_t handle = Open(files, c);
  uint8_t bytes[16];
  EXPECT_TRUE(files.Read(handle, bytes).ok());
  EXPECT_EQ(host.kinds, std::vector<FileKind>{c.kind});
}

INSTANTIATE_TEST_SUITE_P(
    Files, DosFileWaits,
    testing::Values(WaitCase{"FileWithBytes", false, "one line\n", FileKind::kOnDisk},
                    WaitCase{"EmptyFile", false, "", FileKind::kPipe},
                    WaitCase{"NamedPipe", true, "one line\n", FileKind::kPipe}),
    [](const testing::TestParamInfo<WaitCase>& row) { return std::string(row.param.name); });

}  // namespace
