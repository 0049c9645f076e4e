/*
 * Resolves names against a current directory as plain text, through a table of cases, then checks
 * that the one-argument form takes that directory from the machine.
 */
#include "machine/dos/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/headless/headless_host.h"

namespace {

TEST(ExpandPath, GivesTheFullPathWithDotStepsResolved) {
  // Parent steps stop at the root: from /home/user, two of the four steps in ../../../../up reach
  // it and the other two change nothing, which leaves /up.
  const struct {
    const char* name;
    const char* current_directory;
    const char* full_path;
  } cases[] = {
      {"file.txt", "/home/user", "/home/user/file.txt"},
      {"docs/Read.Me", "/home/user", "/home/user/docs/Read.Me"},
      {"/etc/passwd", "/home/user", "/etc/passwd"},
      {"./a/./b", "/x", "/x/a/b"},
      {"../other/file", "/home/user", "/home/other/file"},
      {"../../../../up", "/home/user", "/up"},
      {"..", "/", "/"},
      {"a//b/", "/x", "/x/a/b"},
      {"", "/x/y", "/x/y"},
      {".", "/", "/"},
      {"/a/b/../../..", "/x", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::ExpandPath(c.name, c.current_directory), c.full_path)
        << c.name << " in " << c.current_directory;
  }
}

TEST(ExpandPath, TakesTheCurrentDirectoryFromDos) {
  host::HeadlessHost host;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(pc::ExpandPath("Name.TXT"), pc::ExpandPath("Name.TXT", cwd));
}

}  // namespace
