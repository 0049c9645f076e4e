#include "machine/devices/zeroed_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

namespace {

// Three pages and a half, so that a range may start and end inside a page.
constexpr size_t kBytes = 3 * 4096 + 2048;

// Populating a range is only a hint about its pages: what was written before stays, the rest
// of the range and what lies beside it stay zero, and the range takes writes as ever. The
// range starts and ends inside pages, so that a hint rounded the wrong way would show.
TEST(ZeroedArray, PopulatingARangeKeepsWhatItHolds) {
  pc::ZeroedArray<uint8_t, kBytes> bytes;
  bytes[100] = 0x11;
  bytes[5000] = 0x22;
  bytes[kBytes - 1] = 0x33;
  pc::PopulateForWriting(std::span(&bytes[1000], 2 * 4096 + 500));
  for (size_t i = 0; i < kBytes; ++i) {
    const uint8_t expected = i == 100 ? 0x11 : i == 5000 ? 0x22 : i == kBytes - 1 ? 0x33 : 0;
    ASSERT_EQ(bytes[i], expected) << i;
  }
  bytes[1000] = 0x44;
  EXPECT_EQ(bytes[1000], 0x44);
}

TEST(ZeroedArray, PopulatingNothingIsAllowed) {
  pc::ZeroedArray<uint8_t, kBytes> bytes;
  pc::PopulateForWriting(std::span<uint8_t>(&bytes[0], 0));
  EXPECT_EQ(bytes[0], 0);
}

}  // namespace
