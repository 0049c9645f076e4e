#include "machine/devices/memory.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace {

using pc::FarPointer;

struct BlockCase {
  const char* name;
  FarPointer at;
  std::vector<uint8_t> written;
  std::vector<uint8_t> read_back;  // the block read again from the same place
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class Blocks : public testing::TestWithParam<BlockCase> {};

// Blocks go byte by byte as Read8 and Write8 take them, wherever they lie: across a segment's
// end and into the video window too. Text mode decodes only B8000-BFFFF, so A0000 reads FFh.
TEST_P(Blocks, ReadAndWriteAsTheirBytesWould) {
  host::HeadlessHost host;
  pc::Memory& memory = host.machine().memory();
  const BlockCase& c = GetParam();
  memory.WriteBlock(c.at, c.written);
  std::vector<uint8_t> block(c.written.size());
  memory.ReadBlock(c.at, block);
  EXPECT_EQ(block, c.read_back);
  for (size_t i = 0; i < block.size(); ++i) {
    // The addition stays within the segment: FFFEh plus 2 is offset 0000h, so single reads wrap
    // just as the block does.
    EXPECT_EQ(memory.Read8(c.at + static_cast<uint16_t>(i)), c.read_back[i]) << "byte " << i;
  }
}

// 9FFF:000C is linear 9FFFCh, so four bytes land in RAM up to 9FFFFh and the other four fall at
// A0000h and read back as FFh.
INSTANTIATE_TEST_SUITE_P(
    Memory, Blocks,
    testing::Values(BlockCase{"InRam", {0x2000, 0x0010}, {1, 2, 3, 4}, {1, 2, 3, 4}},
                    BlockCase{
                        "WrapsAtTheSegmentsEnd", {0x2000, 0xFFFE}, {1, 2, 3, 4}, {1, 2, 3, 4}},
                    BlockCase{"IntoTheVideoWindow",
                              {0x9FFF, 0x000C},
                              {1, 2, 3, 4, 5, 6, 7, 8},
                              {1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF}},
                    BlockCase{"TextMemory", {0xB800, 0x0000}, {'a', 0x1E}, {'a', 0x1E}}),
    [](const testing::TestParamInfo<BlockCase>& case_info) {
      return std::string(case_info.param.name);
    });

TEST(Memory, BlockReadWarnsTheObserversOfWhatItTouches) {
  host::HeadlessHost host;
  pc::Memory& memory = host.machine().memory();
  int warned = 0;
  memory.ObserveReads(0x20100, 0x20101, [&warned] { ++warned; });
  std::vector<uint8_t> block(0x100);
  memory.ReadBlock({0x2000, 0x0000}, block);
  // The first block covers 20000h to 200FFh. Starting one byte later it reaches 20100h, and the
  // observer is called once for the whole block.
  EXPECT_EQ(warned, 0) << "ends just before the observed bytes";
  memory.ReadBlock({0x2000, 0x0001}, block);
  EXPECT_EQ(warned, 1);
}

// A word goes as its two bytes would, wherever they lie: in RAM, the second in the video window
// (A0000 reads FFh in text mode and takes no write), the second past the address space's end (at
// 0), on a byte that an observer watches, in the video window, or the second just past it.
TEST(Memory, WordsReadAndWriteAsTheirBytesWould) {
  struct Case {
    const char* name;
    uint32_t at;
    uint16_t read_back;
  };
  const Case cases[] = {{"in RAM", 0x20010, 0x5AA5},
                        {"into the video window", 0x9FFFF, 0xFFA5},
                        {"past the end", 0xFFFFF, 0x5AA5},
                        {"onto an observed byte", 0x200FF, 0x5AA5},
                        {"in text memory", 0xB8010, 0x5AA5},
                        {"out of the video window", 0xBFFFF, 0x5AA5},
                        {"where text mode decodes nothing", 0xA0010, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::HeadlessHost host;
    pc::Memory& memory = host.machine().memory();
    int warned = 0;
    memory.ObserveReads(0x20100, 0x20100, [&warned] { ++warned; });
    memory.Write16(c.at, 0x5AA5);
    const uint16_t bytewise = static_cast<uint16_t>(
        memory.Read8(c.at) | (memory.Read8((c.at + 1) % pc::Memory::kSize) << 8));
    const int warned_bytewise = warned;
    EXPECT_EQ(bytewise, c.read_back);
    EXPECT_EQ(memory.Read16(c.at), c.read_back);
    EXPECT_EQ(warned, 2 * warned_bytewise);
  }
}

TEST(Memory, WrappedBlockLandsAtTheSegmentsStart) {
  host::HeadlessHost host;
  pc::Memory& memory = host.machine().memory();
  // The first byte goes to linear 2FFFFh and the second wraps to 20000h, where a carry would have
  // put it at 30000h.
  memory.WriteBlock({0x2000, 0xFFFF}, std::vector<uint8_t>{7, 8});
  EXPECT_EQ(memory.Read8(FarPointer{0x2000, 0x0000}), 8);
  EXPECT_EQ(memory.Read8(0x30000), 0) << "not carried into the next 64 KiB";
}

}  // namespace
