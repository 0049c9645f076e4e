#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pc {

// Turns the bytes of a UTF-8 text file, read after read, into the code page 437 text the
// machine shows. A character code page 437 has is its code: the upper half (accented letters,
// box drawing, Greek, symbols), the few characters whose shape one of those codes draws (U'β'
// is E1h, which is also U'ß') and the pictures of the control codes (U'☺' is 01h). Any other
// character is kMissingCharacter, one cell however wide the character is; so are the pictures
// of tab, LF, CR and Ctrl-Z (U'○', U'◙', U'♪', U'→'), whose codes the text reading acts on. A
// zero-width no-break space (the byte order mark) gives nothing. Bytes that are not UTF-8 pass
// as they are, each one cell. A tab becomes the blanks up to the next multiple of kTabStop
// cells from the line's start; CR and LF start a line.
//
// A character may be split between two reads: its first bytes wait for the next Decode, and
// Finish passes the bytes of a character the file ends inside as they are.
class Utf8TextDecoder {
 public:
  static constexpr uint8_t kMissingCharacter = 0xB1;  // '▒'
  static constexpr size_t kTabStop = 8;

  // Appends the text of `bytes` to `out`.
  void Decode(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);
  // Appends the bytes of the character the text ends inside, if any.
  void Finish(std::vector<uint8_t>& out);

 private:
  void Take(uint8_t byte, std::vector<uint8_t>& out);
  void StartCharacter(uint8_t lead, std::vector<uint8_t>& out);
  void EndCharacter(std::vector<uint8_t>& out);
  // Passes the bytes of the character begun so far as they are.
  void PassBegun(std::vector<uint8_t>& out);
  // Puts one code of the text, counting the cells of the line.
  void Put(uint8_t code, std::vector<uint8_t>& out);
  // Puts a run of ASCII without tabs, which go as they are.
  void PutPlain(std::span<const uint8_t> run, std::vector<uint8_t>& out);

  std::array<uint8_t, 4> begun_{};  // the bytes of the character being read
  size_t begun_count_ = 0;
  size_t length_ = 0;  // how many bytes that character takes; 0 between characters
  size_t column_ = 0;  // cells put since the line's start
};

}  // namespace pc
