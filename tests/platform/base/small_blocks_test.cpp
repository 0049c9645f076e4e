#include "platform/base/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Given {
  std::byte* block;
  std::size_t size;
};

// Every block keeps what was written into it while the others are written, across several
// chunks, and none is placed off the granule.
TEST(SmallBlocks, BlocksOfEverySizeStayApartAcrossChunks) {
  SmallBlocks blocks;
  std::vector<Given> given;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t size = 1; size <= SmallBlocks::kLargest; ++size) {
      auto* block = static_cast<std::byte*>(blocks.Allocate(size));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SmallBlocks::kGranule, 0u);
      std::memset(block, static_cast<int>(given.size() % 251), size);
      given.push_back({block, size});
    }
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    const auto expected = static_cast<std::byte>(i % 251);
    EXPECT_TRUE(std::all_of(given[i].block, given[i].block + given[i].size,
                            [expected](std::byte b) { return b == expected; }))
        << "block " << i << " of " << given[i].size << " bytes";
  }
}

// A block given back serves the next request of its rounded size, the last given back first,
// and no other size.
TEST(SmallBlocks, AGivenBackBlockServesItsOwnSizeAgain) {
  SmallBlocks blocks;
  void* first = blocks.Allocate(50);
  void* second = blocks.Allocate(56);
  blocks.Free(first, 50);
  blocks.Free(second, 56);
  void* other_size = blocks.Allocate(57);
  EXPECT_NE(other_size, first);
  EXPECT_NE(other_size, second);
  EXPECT_EQ(blocks.Allocate(49), second);  // 49 to 56 bytes share one size
  EXPECT_EQ(blocks.Allocate(56), first);
  EXPECT_NE(blocks.Allocate(56), first);
}

}  // namespace
