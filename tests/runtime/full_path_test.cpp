/*
 * Checks that the DOS current directory is the process's own working directory and that a relative
 * name expands against it by default.
 */
#include "runtime/full_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/headless/headless_host.h"
#include "machine/dos/dos_path.h"

namespace {

TEST(FullPath, TakesTheCurrentDirectoryFromDos) {
  host::HeadlessHost host;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(pc::DosCurrentDirectory(), std::optional<std::string>(cwd));
  EXPECT_EQ(pc::ExpandPath("Name.TXT"), pc::ExpandPath("Name.TXT", cwd));
}

}  // namespace
