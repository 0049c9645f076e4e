#include "host/invocation/unreadable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class UnreadableFileTest : public testing::Test {
 protected:
  UnreadableFileTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "unreadable_file_test_XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    std::ofstream(directory_ + "/file.txt") << "text\n";
    std::filesystem::create_directory(directory_ + "/folder");
    mkfifo((directory_ + "/fifo").c_str(), 0600);
  }
  ~UnreadableFileTest() override { std::filesystem::remove_all(directory_); }

  std::optional<std::string> LineFor(const std::string& name) const {
    return host::UnreadableFileLine(name, directory_);
  }

  std::string directory_;
};

struct UnreadableCase {
  const char* name;
  std::optional<std::string> line;
};

TEST_F(UnreadableFileTest, SaysWhyAsLinuxProgramsDo) {
  const UnreadableCase cases[] = {
      {"file.txt", std::nullopt},
      {"fifo", std::nullopt},
      {"folder/../file.txt", std::nullopt},
      {"missing.txt", "viewer: missing.txt: No such file or directory\n"},
      {"nowhere/file.txt", "viewer: nowhere/file.txt: No such file or directory\n"},
      {"file.txt/inside", "viewer: file.txt/inside: Not a directory\n"},
      {"folder", "viewer: folder: Is a directory\n"},
      {"/dev/null", "viewer: /dev/null: Not a regular file\n"},
  };
  for (const UnreadableCase& c : cases) EXPECT_EQ(LineFor(c.name), c.line) << c.name;
}

// ".." goes back on the name, as DOS expands it, not through a link the step before names.
TEST_F(UnreadableFileTest, DotDotStepsBackOnTheName) {
  std::filesystem::create_directory_symlink("/", directory_ + "/root");
  EXPECT_EQ(LineFor("root/../file.txt"), std::nullopt);
}

TEST_F(UnreadableFileTest, AFileWithoutReadPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
  chmod((directory_ + "/file.txt").c_str(), 0);
  EXPECT_EQ(LineFor("file.txt"), "viewer: file.txt: Permission denied\n");
}

// A current directory that was removed has no path: a name is looked up from it as given, as
// DOS then leaves it, not from the root, where "tmp" would be a directory.
TEST_F(UnreadableFileTest, FromARemovedCurrentDirectoryANameIsLookedUpAsGiven) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::string removed = directory_ + "/removed";
  std::filesystem::create_directory(removed);
  ASSERT_EQ(chdir(removed.c_str()), 0);
  std::filesystem::remove(removed);
  const std::optional<std::string> line = host::UnreadableFileLine("tmp");
  std::filesystem::current_path(before);
  EXPECT_EQ(line, "viewer: tmp: No such file or directory\n");
}

}  // namespace
