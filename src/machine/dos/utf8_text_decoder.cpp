#include "machine/dos/utf8_text_decoder.h"

#include <algorithm>
#include <optional>

#include "machine/dos/code_page_437.h"

namespace pc {

namespace {

constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kEndOfText = 0x1A;
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool IsContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// How many bytes a character that starts with `lead` takes; 0 for a byte that starts none
// (a continuation byte, C0h and C1h, which give only overlong forms, and F5h up).
size_t LengthFromLead(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The character of a complete sequence; none for an overlong form, a surrogate or a value
// past Unicode's last.
std::optional<char32_t> CharacterOf(std::span<const uint8_t> bytes) {
  constexpr uint8_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t character = bytes[0] & kLeadBits[bytes.size()];
  for (size_t i = 1; i < bytes.size(); ++i) character = (character << 6) | (bytes[i] & 0x3F);
  if (character < kSmallest[bytes.size()] || character > kLastCharacter) return std::nullopt;
  if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
  return character;
}

// Characters that code page 437 has under another's name, drawn with the same shape: its E1h
// serves as Greek beta as well as sharp s, and so on.
struct Alias {
  char32_t character;
  uint8_t code;
};
constexpr Alias kAliases[] = {
    {U'\u03B2', 0xE1},  // Greek beta, as sharp s
    {U'\u03BC', 0xE6},  // Greek mu, as the micro sign
    {U'\u2126', 0xEA},  // the ohm sign, as Greek omega
    {U'\u2211', 0xE4},  // the n-ary sum, as Greek sigma
    {U'\u2205', 0xED},  // the empty set, as Greek phi
    {U'\u03D5', 0xED},  // the phi symbol, as Greek phi
    {U'\u2208', 0xEE},  // element of, as Greek epsilon
};

// The code page 437 code the machine shows a character as; its codes that the text reading
// acts on are never given for a character of the file.
uint8_t SearchedCodeFor(char32_t character) {
  if (const std::optional<uint8_t> upper = Cp437UpperCode(character)) return *upper;
  for (const Alias& alias : kAliases) {
    if (alias.character == character) return alias.code;
  }
  const std::optional<uint8_t> picture = Cp437ControlPictureCode(character);
  if (!picture || *picture == kTab || *picture == kLineFeed || *picture == kCarriageReturn ||
      *picture == kEndOfText) {
    return Utf8TextDecoder::kMissingCharacter;
  }
  return *picture;
}

// The same, the two-byte characters (Latin and Greek letters, most of a text beyond ASCII) from
// a table built once.
uint8_t CodeFor(char32_t character) {
  constexpr char32_t kTableEnd = 0x800;
  static const std::array<uint8_t, kTableEnd> table = [] {
    std::array<uint8_t, kTableEnd> built{};
    for (char32_t c = 0; c < kTableEnd; ++c) built[c] = SearchedCodeFor(c);
    return built;
  }();
  return character < kTableEnd ? table[character] : SearchedCodeFor(character);
}

// Whether `bytes` starts with a whole two-byte character, which needs no state kept.
bool IsWholeTwoByteCharacter(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && LengthFromLead(bytes[0]) == 2 && IsContinuation(bytes[1]);
}

// How many bytes at the start of `bytes` are ASCII other than tab, which go as they are.
size_t PlainRun(std::span<const uint8_t> bytes) {
  size_t count = 0;
  while (count < bytes.size() && bytes[count] < 0x80 && bytes[count] != kTab) ++count;
  return count;
}

}  // namespace

// Runs of plain ASCII, the bulk of most texts, are copied whole, and a two-byte character
// read in one piece is looked up at once.
void Utf8TextDecoder::Decode(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  out.reserve(out.size() + bytes.size());
  size_t next = 0;
  while (next < bytes.size()) {
    const size_t plain = length_ == 0 ? PlainRun(bytes.subspan(next)) : 0;
    if (plain != 0) {
      PutPlain(bytes.subspan(next, plain), out);
      next += plain;
    } else if (length_ == 0 && IsWholeTwoByteCharacter(bytes.subspan(next))) {
      Put(CodeFor(static_cast<char32_t>((bytes[next] & 0x1F) << 6 | (bytes[next + 1] & 0x3F))),
          out);
      next += 2;
    } else {
      Take(bytes[next++], out);
    }
  }
}

void Utf8TextDecoder::Finish(std::vector<uint8_t>& out) {
  PassBegun(out);
}

void Utf8TextDecoder::Take(uint8_t byte, std::vector<uint8_t>& out) {
  if (length_ != 0 && IsContinuation(byte)) {
    begun_[begun_count_++] = byte;
    if (begun_count_ == length_) EndCharacter(out);
    return;
  }
  PassBegun(out);  // a character cut short by a byte that cannot go on with it
  if (byte < 0x80) {
    Put(byte, out);
  } else {
    StartCharacter(byte, out);
  }
}

void Utf8TextDecoder::StartCharacter(uint8_t lead, std::vector<uint8_t>& out) {
  length_ = LengthFromLead(lead);
  if (length_ == 0) {
    Put(lead, out);
    return;
  }
  begun_[0] = lead;
  begun_count_ = 1;
}

void Utf8TextDecoder::EndCharacter(std::vector<uint8_t>& out) {
  const std::optional<char32_t> character = CharacterOf({begun_.data(), begun_count_});
  if (!character) {
    PassBegun(out);
    return;
  }
  begun_count_ = length_ = 0;
  if (*character != kByteOrderMark) Put(CodeFor(*character), out);
}

void Utf8TextDecoder::PassBegun(std::vector<uint8_t>& out) {
  const size_t count = begun_count_;
  begun_count_ = length_ = 0;
  for (size_t i = 0; i < count; ++i) Put(begun_[i], out);
}

void Utf8TextDecoder::PutPlain(std::span<const uint8_t> run, std::vector<uint8_t>& out) {
  out.insert(out.end(), run.begin(), run.end());
  const auto line_end = std::find_if(run.rbegin(), run.rend(), [](uint8_t byte) {
    return byte == kLineFeed || byte == kCarriageReturn;
  });
  const auto after_line_end = static_cast<size_t>(line_end - run.rbegin());
  column_ = line_end == run.rend() ? column_ + run.size() : after_line_end;
}

void Utf8TextDecoder::Put(uint8_t code, std::vector<uint8_t>& out) {
  if (code == kTab) {
    const size_t blanks = kTabStop - column_ % kTabStop;
    out.insert(out.end(), blanks, ' ');
    column_ += blanks;
    return;
  }
  out.push_back(code);
  column_ = code == kLineFeed || code == kCarriageReturn ? 0 : column_ + 1;
}

}  // namespace pc
