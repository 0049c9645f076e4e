/*
 * Checks how a name becomes a full path and how the current directory is fetched for a program.
 * The path cases are worked out from the two strings given, so they need no host, while the
 * directory tests keep a headless host alive because DOS memory calls are involved.
 */
#include "machine/dos/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/pc.h"

namespace {

TEST(ExpandPath, GivesTheFullPathWithDotStepsResolved) {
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

// Takes every paragraph of conventional memory DOS has left.
void UseUpConventionalMemory() {
  pc::Registers regs;
  regs.set_ah(0x48);
  // Asking for FFFFh paragraphs must fail, and the failed call leaves the size of the largest free
  // block in BX. The second call then takes exactly that block.
  regs.bx = 0xFFFF;
  pc::Intr(0x21, regs);
  const uint16_t largest = regs.bx;
  // Clearing the registers drops the first call's carry, so the check below judges the second
  // call.
  regs = {};
  regs.set_ah(0x48);
  regs.bx = largest;
  pc::Intr(0x21, regs);
  ASSERT_FALSE(regs.carry());
}

TEST(ReportCurrentDirectory, GivesTheHostsCurrentDirectory) {
  host::HeadlessHost host;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const pc::ReportedDirectory reported = pc::ReportCurrentDirectory();
  EXPECT_EQ(reported.path, std::optional<std::string>(cwd));
  EXPECT_EQ(reported.memory_error, 0);
}

TEST(ReportCurrentDirectory, HandsDosLackOfMemoryToTheCaller) {
  host::HeadlessHost host;
  UseUpConventionalMemory();
  const pc::ReportedDirectory reported = pc::ReportCurrentDirectory();
  EXPECT_EQ(reported.path, std::nullopt);
  EXPECT_EQ(reported.memory_error, 8) << "insufficient memory";
}

}  // namespace
