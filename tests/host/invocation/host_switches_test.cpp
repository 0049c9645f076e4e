/*
 * Checks that the two host switches are matched whole and in exact case, and that everything else,
 * a path like "./--help" or an empty argument included, gets no answer and is left to the program.
 */
#include "host/invocation/host_switches.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

TEST(HostSwitches, OnlyTheTwoLongSwitchesAsWrittenAreTheHosts) {
  const std::optional<std::string_view> help = host::HostSwitchAnswer("--help");
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->starts_with("Usage: viewer [FILE]\n"));
  EXPECT_TRUE(help->ends_with("\n"));
  const std::optional<std::string_view> version = host::HostSwitchAnswer("--version");
  ASSERT_TRUE(version);
  EXPECT_EQ(*version, "viewer " VIEWER_VERSION "\n");
  for (const char* argument : {"./--help", "--HELP", "--help=x", "-help", "--versio", "/?", ""}) {
    EXPECT_FALSE(host::HostSwitchAnswer(argument)) << argument;
  }
}

}  // namespace
