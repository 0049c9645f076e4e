/*
 * Checks that the host used without a terminal really waits out a clock poll, and that a wait for
 * input ends the process with exit code 1 and a message.
 */
#include "host/detached/detached_host.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Kind = pc::HostLink::WaitKind;

TEST(DetachedHost, ClockPollsTakeTheirTimeOnTheRealClock) {
  host::DetachedHost host;
  const auto before = host.Now();
  host.WaitForInput(before + 20ms, Kind::kClockPoll);
  EXPECT_GE(host.Now() - before, 20ms);
  EXPECT_FALSE(host.ShowsRedefinedGlyphs());
}

TEST(DetachedHostDeathTest, WaitingForInputEndsTheProcessWithAMessage) {
  host::DetachedHost host;
  EXPECT_EXIT(host.WaitForInput(std::nullopt, Kind::kIdle), testing::ExitedWithCode(1),
              "viewer: standard input and output must be a terminal");
}

}  // namespace
