/*
 * Checks how the BIOS keyboard buffer stores, drops and returns keys, and how the read services
 * wait for the host to supply them. Keys go in as scan codes through Type, as finished key words
 * through service 05h, or as script entries that the host delivers once a service waits. They come
 * out through ReadKey, which gives kNone for an empty buffer, or straight from the wait services
 * 00h and 10h.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/keyboard_fixture.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace keyboard_test {
namespace {

// ---------------------------------------------------------------------------------------------
// The buffer: 16 slots from 0040:001E, one always free.

TEST_F(BiosKeyboardTest, BufferHoldsFifteenKeysAndDropsTheRest) {
  const Codes letters{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                      0x18, 0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23};
  Type(letters);
  // Head equal to tail has to mean empty, so 15 of the 16 slots can be filled. The last letter,
  // 23h, is the one dropped; the oldest keys stay.
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(ReadKey(true).value_or(0) >> 8, letters[i]) << i;
  }
  EXPECT_EQ(ReadKey(true), kNone) << "the sixteenth key was kept";
  EXPECT_EQ(machine().log().warnings(),
            std::vector<std::string>{"key lost: the keyboard buffer was full"});
}

TEST_F(BiosKeyboardTest, BufferHasRoomUntilItsLastFreeSlotAndAgainOnceAKeyIsRead) {
  pc::KeyboardBuffer& buffer = machine().bios_keyboard().buffer();
  for (uint16_t key = 1; key <= 15; ++key) {
    ASSERT_TRUE(buffer.HasRoom()) << key;
    EXPECT_EQ(Service(0x05, key).al(), 0);
  }
  EXPECT_FALSE(buffer.HasRoom());
  EXPECT_EQ(ReadKey(true), K{1});
  EXPECT_TRUE(buffer.HasRoom());
}

TEST_F(BiosKeyboardTest, BufferWrapsAroundItsEnd) {
  // Nine keys in and out leave head and tail near the end; nine more must wrap.
  for (int round = 0; round < 2; ++round) {
    // Slots are two bytes, so the first round leaves both pointers at 1Eh + 18 = 30h; the second
    // reaches 3Eh, restarts at 1Eh and ends at 22h.
    for (uint16_t key = 0; key < 9; ++key) {
      EXPECT_EQ(Service(0x05, static_cast<uint16_t>(0x1000 * round + key)).al(), 0);
    }
    for (uint16_t key = 0; key < 9; ++key) {
      EXPECT_EQ(ReadKey(true), K{static_cast<uint16_t>(0x1000 * round + key)});
    }
  }
  const uint16_t head = pc::Peek16(pc::bda::kKeyboardHead);
  EXPECT_GE(head, 0x1E);
  EXPECT_LT(head, 0x3E);
  EXPECT_EQ(head, pc::Peek16(pc::bda::kKeyboardTail));
}

TEST_F(BiosKeyboardTest, StoreServiceReportsAFullBuffer) {
  for (uint16_t key = 1; key <= 15; ++key) EXPECT_EQ(Service(0x05, key).al(), 0);
  EXPECT_EQ(Service(0x05, 16).al(), 1);
}

TEST_F(BiosKeyboardTest, BufferFollowsStartAndEndWordsMovedByAProgram) {
  // A program may give the BIOS a larger buffer elsewhere in segment 0040h.
  pc::Poke16(pc::bda::kKeyboardBufferStart, 0x0100);
  // The end word is exclusive: 0100h to 0106h makes three slots, two of them usable. Head and tail
  // must both move to the new start for the buffer to count as empty.
  pc::Poke16(pc::bda::kKeyboardBufferEnd, 0x0106);
  pc::Poke16(pc::bda::kKeyboardHead, 0x0100);
  pc::Poke16(pc::bda::kKeyboardTail, 0x0100);
  Type({0x1E, 0x30, 0x2E});  // a, b, c: the third does not fit in three slots
  EXPECT_EQ(pc::Peek16(pc::FarPointer{0x0040, 0x0100}), 0x1E61);
  EXPECT_EQ(ReadKey(true), K{0x1E61});
  EXPECT_EQ(ReadKey(true), K{0x3062});
  EXPECT_EQ(ReadKey(true), kNone);
}

// ---------------------------------------------------------------------------------------------
// Waiting for a key: the BIOS blocks on the host, which delivers the scripted input.

TEST_F(BiosKeyboardTest, WaitForKeyBlocksOnTheHostUntilAKeyIsTyped) {
  headless_.QueueKey(0x1E61);
  EXPECT_EQ(Service(0x00).ax, 0x1E61);
  EXPECT_TRUE(headless_.ScriptDone());
}

TEST_F(BiosKeyboardTest, WaitForKeyWithNoInputToComeReachesTheHost) {
  // With an empty script the wait throws instead of hanging, which shows that both services went
  // to the host.
  EXPECT_THROW(Service(0x00), host::ScriptExhausted);
  EXPECT_THROW(Service(0x10), host::ScriptExhausted);
}

TEST_F(BiosKeyboardTest, PeekDoesNotWait) {
  headless_.QueueKey(0x1E61);
  EXPECT_TRUE(Service(0x01).zero());
  EXPECT_TRUE(Service(0x11).zero());
  EXPECT_FALSE(headless_.ScriptDone());
}

TEST_F(BiosKeyboardTest, StandardWaitPassesOverF12ToTheNextKey) {
  headless_.QueueKey(0x8600);
  headless_.QueueKey(0x1E61);
  EXPECT_EQ(Service(0x00).ax, 0x1E61);
}

TEST_F(BiosKeyboardTest, EnhancedWaitReturnsF12) {
  headless_.QueueKey(0x8600);
  EXPECT_EQ(Service(0x10).ax, 0x8600);
}

TEST_F(BiosKeyboardTest, WaitWithInterruptsDisabledStillGetsTheKeyAndLeavesThemDisabled) {
  headless_.QueueKey(0x2D00);
  pc::DisableInterrupts();
  // The key has to arrive although the caller masked interrupts, and the mask must be back on
  // return.
  EXPECT_EQ(Service(0x00).ax, 0x2D00);
  EXPECT_FALSE(machine().interrupts().enabled());
  pc::EnableInterrupts();
}

}  // namespace
}  // namespace keyboard_test
