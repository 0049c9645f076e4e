// DOS's UTF-8 text reading on random bytes, as a file's reads bring them: the host gives them in
// pieces of random sizes and the program asks for random sizes. Whatever the pieces, the text
// must be what the whole file decoded in one go gives, and every read no more than was asked
// for; tab, LF, CR and Ctrl-Z come out only for the file's own LF, CR and Ctrl-Z bytes (never
// for a character or a tab), and a tab's blanks end on a multiple of 8 cells.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "machine/dos/utf8_text_decoder.h"
#include "machine/dos/utf8_text_reader.h"

namespace {

constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfText = 0x1A;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "utf8 text fuzz: %s\n", what);
  std::abort();
}

std::vector<uint8_t> DecodedWhole(std::span<const uint8_t> file) {
  pc::Utf8TextDecoder decoder;
  std::vector<uint8_t> text;
  decoder.Decode(file, text);
  decoder.Finish(text);
  return text;
}

// The file read through the reader, the host giving pieces of the sizes `host_sizes` lists and
// the program asking for the sizes `asked_sizes` lists, each list used round and round.
std::vector<uint8_t> ReadInPieces(std::span<const uint8_t> file,
                                  const std::vector<size_t>& host_sizes,
                                  const std::vector<size_t>& asked_sizes) {
  pc::Utf8TextReader reader;
  size_t position = 0;
  size_t host_turn = 0;
  const auto read_host = [&](std::span<uint8_t> into) {
    const size_t piece = host_sizes[host_turn++ % host_sizes.size()];
    const size_t count = std::min({piece, into.size(), file.size() - position});
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(position), count, into.begin());
    position += count;
    return pc::DosResult::Ok(static_cast<uint32_t>(count));
  };
  std::vector<uint8_t> text;
  std::vector<uint8_t> buffer;
  for (size_t turn = 0;; ++turn) {
    buffer.resize(asked_sizes[turn % asked_sizes.size()]);
    const pc::DosResult read = reader.Read(buffer, read_host);
    Require(read.ok(), "a read failed");
    Require(read.value <= buffer.size(), "a read gave more than was asked for");
    if (read.value == 0) return text;
    text.insert(text.end(), buffer.begin(), buffer.begin() + read.value);
  }
}

size_t Count(std::span<const uint8_t> bytes, uint8_t code) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), code));
}

// Blanks that a tab gave end on a tab stop: the cell after each run of blanks that ends where a
// tab was is a multiple of 8 from the line's start. Checked on a file of ASCII, where every
// byte is one cell and the blanks of the file itself are known.
void RequireTabStops(std::span<const uint8_t> file, std::span<const uint8_t> text) {
  size_t column = 0;
  size_t at = 0;
  for (const uint8_t byte : file) {
    if (byte == kTab) {
      const size_t blanks = pc::Utf8TextDecoder::kTabStop - column % pc::Utf8TextDecoder::kTabStop;
      Require(at + blanks <= text.size() &&
                  std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                              text.begin() + static_cast<std::ptrdiff_t>(at + blanks),
                              [](uint8_t code) { return code == ' '; }),
              "a tab did not give the blanks to the next multiple of 8");
      column += blanks;
      at += blanks;
      continue;
    }
    Require(at < text.size() && text[at] == byte, "an ASCII byte did not pass as it is");
    column = byte == kLineFeed || byte == kCarriageReturn ? 0 : column + 1;
    ++at;
  }
  Require(at == text.size(), "ASCII text gave more than its bytes and blanks");
}

std::vector<size_t> Sizes(FuzzedDataProvider& data) {
  std::vector<size_t> sizes(data.ConsumeIntegralInRange<size_t>(1, 4));
  for (size_t& size : sizes) size = data.ConsumeIntegralInRange<size_t>(1, 9000);
  return sizes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::vector<size_t> host_sizes = Sizes(data);
  const std::vector<size_t> asked_sizes = Sizes(data);
  const std::vector<uint8_t> file = data.ConsumeRemainingBytes<uint8_t>();

  const std::vector<uint8_t> whole = DecodedWhole(file);
  Require(ReadInPieces(file, host_sizes, asked_sizes) == whole,
          "reading in pieces gave another text than decoding the whole");
  Require(Count(whole, kTab) == 0, "a tab came out");
  Require(Count(whole, kLineFeed) == Count(file, kLineFeed), "LF came out for no LF");
  Require(Count(whole, kCarriageReturn) == Count(file, kCarriageReturn), "CR came out for no CR");
  Require(Count(whole, kEndOfText) == Count(file, kEndOfText), "Ctrl-Z came out for no Ctrl-Z");
  if (std::all_of(file.begin(), file.end(), [](uint8_t byte) { return byte < 0x80; })) {
    RequireTabStops(file, whole);
  }
  return 0;
}
