/*
 * Checks the decoder that turns UTF-8 text into code page 437 bytes. Each case in the table is
 * decoded twice by fresh decoders, once in a single call and once one byte a call, and both must
 * give the same bytes. So whatever spans calls, such as half a character or the column a tab
 * counts from, has to live in the decoder. Finish follows the last Decode, because a text may end
 * inside a character.
 */
#include "machine/dos/utf8_text_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands once for each lost character, not for each of its bytes: the four pictures ○◙♪→ take
// twelve bytes and must give four of these.
constexpr char kMissing = static_cast<char>(pc::Utf8TextDecoder::kMissingCharacter);

std::string Decoded(const std::string& text) {
  pc::Utf8TextDecoder decoder;
  std::vector<uint8_t> out;
  decoder.Decode({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, out);
  decoder.Finish(out);
  return {out.begin(), out.end()};
}

// The same text handed over one byte a read.
std::string DecodedByteByByte(const std::string& text) {
  pc::Utf8TextDecoder decoder;
  std::vector<uint8_t> out;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    // The span covers a local that is gone after this turn, so the decoder cannot point back to
    // earlier bytes.
    decoder.Decode({&byte, 1}, out);
  }
  decoder.Finish(out);
  return {out.begin(), out.end()};
}

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::string cp437;
};

// In "é\t|" the é is two bytes but one cell, so the tab gives seven spaces, up to column 8. A hex
// escape takes in every hex digit after it, which is why "a\xFF" is split from "b".
const DecodeCase kCases[] = {
    {"ascii", "plain text\r\n", "plain text\r\n"},
    {"accented letters", "café naïve Ñ",
     "caf\x82 na\x8B"
     "ve \xA5"},
    {"box drawing", "┌─┐║╬", "\xDA\xC4\xBF\xBA\xCE"},
    {"greek and symbols", "αΣπ ° ± ½ ■", "\xE0\xE4\xE3 \xF8 \xF1 \xAB \xFE"},
    {"a character drawn with another's shape", "β μ", "\xE1 \xE6"},
    {"no-break space", "a\u00A0b",
     "a\xFF"
     "b"},
    {"pictures of control codes", "☺♥•↑⌂", "\x01\x03\x07\x18\x7F"},
    {"pictures of codes the text reading acts on", "○◙♪→", std::string(4, kMissing)},
    {"characters code page 437 lacks", "€ “x” 日本 😀",
     std::string{kMissing, ' ', kMissing, 'x', kMissing, ' ', kMissing, kMissing, ' ', kMissing}},
    {"byte order mark", "\xEF\xBB\xBFtext", "text"},
    {"latin-1 bytes pass", "caf\xE9 \xFF", "caf\xE9 \xFF"},
    {"a lone continuation byte passes", "a\x80z", "a\x80z"},
    {"an overlong form passes", "\xC0\xAF\xE0\x80\xAF", "\xC0\xAF\xE0\x80\xAF"},
    {"a surrogate passes", "\xED\xA0\x80", "\xED\xA0\x80"},
    {"past Unicode passes", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
    {"a character cut short passes, then what cut it", "\xE2\x94x\xE2\x94", "\xE2\x94x\xE2\x94"},
    {"a tab goes to the next multiple of eight", "\tx\n1234567\ty\n12345678\tz",
     "        x\n1234567 y\n12345678        z"},
    {"a decoded character is one cell before a tab", "é\t|", "\x82       |"},
    {"a byte that passes is one cell before a tab", "\xE9\t|", "\xE9       |"},
    {"CR starts a line for the tab stops", "abc\r\t|", "abc\r        |"},
};

TEST(Utf8TextDecoder, DecodesIntoCodePage437) {
  for (const DecodeCase& c : kCases) {
    EXPECT_EQ(Decoded(c.utf8), c.cp437) << c.name;
    EXPECT_EQ(DecodedByteByByte(c.utf8), c.cp437) << c.name << ", one byte a read";
  }
}

}  // namespace
