#pragma once

#include <cstdint>
#include <optional>

namespace pc {

class Memory;

// The BIOS keyboard buffer: a ring of key codes in segment 0040h between the offsets in the
// start and end words (0040:0080, 0040:0082), read at the head (0040:001A) and written at the
// tail (0040:001C). One slot always stays free, so head = tail means empty. The state lives in
// memory only, so a program that moves the buffer or empties it by hand is followed.
class KeyboardBuffer {
 public:
  explicit KeyboardBuffer(Memory& memory) : memory_(memory) {}

  // The power-on layout: 16 slots from 0040:001E, empty.
  void Reset();

  [[nodiscard]] bool Put(uint16_t key_code);  // false when full: the key is lost
  bool HasRoom();                             // whether a Put now would keep its key
  std::optional<uint16_t> Peek();
  void Remove();  // drops the key at the head, if any
  void Clear();   // empties it, head and tail back at the start

 private:
  uint16_t Word(uint16_t offset);
  void SetWord(uint16_t offset, uint16_t value);
  uint16_t Advance(uint16_t position);

  Memory& memory_;
};

}  // namespace pc
