#include "host/terminal/cp437.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace host {

namespace {

// The characters of code page 437 as the PC's ROM font draws them, 0x00 and 0xFF as blanks.
constexpr std::array<char32_t, 256> kCodePoints{
    U' ', U'☺', U'☻',  U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○',  U'◙', U'♂', U'♀', U'♪', U'♫',
    U'☼', U'►', U'◄',  U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑',  U'↓', U'→', U'←', U'∟', U'↔',
    U'▲', U'▼', U' ',  U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',
    U'-', U'.', U'/',  U'0', U'1', U'2', U'3', U'4', U'5', U'6',  U'7', U'8', U'9', U':', U';',
    U'<', U'=', U'>',  U'?', U'@', U'A', U'B', U'C', U'D', U'E',  U'F', U'G', U'H', U'I', U'J',
    U'K', U'L', U'M',  U'N', U'O', U'P', U'Q', U'R', U'S', U'T',  U'U', U'V', U'W', U'X', U'Y',
    U'Z', U'[', U'\\', U']', U'^', U'_', U'`', U'a', U'b', U'c',  U'd', U'e', U'f', U'g', U'h',
    U'i', U'j', U'k',  U'l', U'm', U'n', U'o', U'p', U'q', U'r',  U's', U't', U'u', U'v', U'w',
    U'x', U'y', U'z',  U'{', U'|', U'}', U'~', U'⌂', U'Ç', U'ü',  U'é', U'â', U'ä', U'à', U'å',
    U'ç', U'ê', U'ë',  U'è', U'ï', U'î', U'ì', U'Ä', U'Å', U'É',  U'æ', U'Æ', U'ô', U'ö', U'ò',
    U'û', U'ù', U'ÿ',  U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',  U'á', U'í', U'ó', U'ú', U'ñ',
    U'Ñ', U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«',  U'»', U'░', U'▒', U'▓', U'│',
    U'┤', U'╡', U'╢',  U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜',  U'╛', U'┐', U'└', U'┴', U'┬',
    U'├', U'─', U'┼',  U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧', U'╨', U'╤',
    U'╥', U'╙', U'╘',  U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█',  U'▄', U'▌', U'▐', U'▀', U'α',
    U'ß', U'Γ', U'π',  U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω',  U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥',  U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙',  U'·', U'√', U'ⁿ', U'²', U'■',
    U' ',
};

// The printable ASCII character most like each code, for terminals that are sent nothing above
// 127: letters without their accents, lines as - | +, blocks and shades as # : . and the
// pictures of the control codes as the nearest sign.
constexpr std::string_view kAsciiLookAlikes =
    " oo****.#o#o+dd*"   // 00h
    "><|!PS_|^v><L-^v"   // 10h
    " !\"#$%&'()*+,-./"  // 20h
    "0123456789:;<=>?"   // 30h
    "@ABCDEFGHIJKLMNO"   // 40h
    "PQRSTUVWXYZ[\\]^_"  // 50h
    "`abcdefghijklmno"   // 60h
    "pqrstuvwxyz{|}~^"   // 70h
    "CueaaaaceeeiiiAA"   // 80h
    "EaAooouuyOUcLYPf"   // 90h
    "aiounNao?--//!<>"   // A0h
    ".:#|++++++|+++++"   // B0h
    "++++-++++++++-++"   // C0h
    "+++++++++++#_||-"   // D0h
    "aBGpSsutFOOd8fen"   // E0h
    "=+><()/~o..vn2# ";  // F0h

// The codes that DEC special graphics draws, with the character that draws each there: lines and
// corners (double ones as single), the shades as its checkerboard, and a few signs.
constexpr std::array<std::pair<uint8_t, char>, 53> kDecGraphics{{
    {0x04, '`'}, {0x07, '~'}, {0x9C, '}'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xB3, 'x'},
    {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'}, {0xBA, 'x'},
    {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xC1, 'v'},
    {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'}, {0xC8, 'm'},
    {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'}, {0xCF, 'v'},
    {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'}, {0xE3, '{'}, {0xF1, 'g'}, {0xF2, 'z'},
    {0xF3, 'y'}, {0xF8, 'f'}, {0xF9, '~'}, {0xFA, '~'},
}};
static_assert(kAsciiLookAlikes.size() == 256);

// The bytes each of the 256 codes is sent as, held in place so that a look-up hands out a view.
class CodeForms {
 public:
  void Set(int code, std::string_view form) {
    auto& bytes = bytes_[static_cast<size_t>(code)];
    assert(form.size() <= bytes.size());
    std::copy(form.begin(), form.end(), bytes.begin());
    sizes_[static_cast<size_t>(code)] = static_cast<uint8_t>(form.size());
  }
  std::string_view Of(uint8_t code) const { return {bytes_[code].data(), sizes_[code]}; }

 private:
  std::array<std::array<char, 7>, 256> bytes_{};  // the longest: a designated line character
  std::array<uint8_t, 256> sizes_{};
};

const CodeForms& Utf8Forms() {
  static const CodeForms forms = [] {
    CodeForms built;
    for (int code = 0; code < 256; ++code) {
      std::string text;
      AppendUtf8(kCodePoints[static_cast<size_t>(code)], text);
      built.Set(code, text);
    }
    return built;
  }();
  return forms;
}

// Each code as sent in DEC special graphics where that set draws it, else in ASCII.
const CodeForms& DecGraphicsForms() {
  static const CodeForms forms = [] {
    CodeForms built;
    for (int code = 0; code < 256; ++code) {
      built.Set(code, kAsciiLookAlikes.substr(static_cast<size_t>(code), 1));
    }
    for (const auto& [code, drawn] : kDecGraphics) {
      built.Set(code, std::string("\x1b(0") + drawn + "\x1b(B");
    }
    return built;
  }();
  return forms;
}

// Code points in ascending order with their codes, for the reverse lookup. The blanks at 0x00
// and 0xFF are left out so that a blank reads back as 0x20.
using ReverseEntry = std::pair<char32_t, uint8_t>;
const std::array<ReverseEntry, 256>& ReverseTable() {
  static const std::array<ReverseEntry, 256> table = [] {
    std::array<ReverseEntry, 256> built{};
    for (int code = 0; code < 256; ++code) {
      // Both codes become copies of the 0x20 entry, which keeps the array full; with three equal
      // entries, it does not matter which one a search finds.
      const bool extra_blank = code == 0x00 || code == 0xFF;
      built[static_cast<size_t>(code)] = {
          extra_blank ? U' ' : kCodePoints[static_cast<size_t>(code)],
          static_cast<uint8_t>(extra_blank ? 0x20 : code)};
    }
    // Pairs compare by code point first, the order the binary search relies on.
    std::sort(built.begin(), built.end());
    return built;
  }();
  return table;
}

// Characters that terminals and fonts use in place of the ones in the table above.
constexpr std::array<ReverseEntry, 6> kAlternatives{{
    {U'\u00A0', 0xFF},  // no-break space
    {U'\u03B2', 0xE1},  // Greek beta for sharp s
    {U'\u03BC', 0xE6},  // Greek mu for micro sign
    {U'\u2205', 0xED},  // empty set for phi
    {U'\u2208', 0xEE},  // element of for epsilon
    {U'\u2219', 0xF9},  // bullet operator
}};

}  // namespace

std::string_view Cp437ForTerminal(uint8_t code, TerminalCharset charset) {
  switch (charset) {
    case TerminalCharset::kUtf8:
      return Cp437ToUtf8(code);
    case TerminalCharset::kDecGraphics:
      return DecGraphicsForms().Of(code);
    case TerminalCharset::kAscii:
      break;
  }
  return kAsciiLookAlikes.substr(code, 1);
}

std::string_view Cp437ToUtf8(uint8_t code) {
  return Utf8Forms().Of(code);
}

char32_t Cp437ToCodePoint(uint8_t code) {
  return kCodePoints[code];
}

std::optional<uint8_t> Cp437FromCodePoint(char32_t code_point) {
  const auto& table = ReverseTable();
  // Code 0 makes the key sort no later than any entry with the same code point, so the search
  // lands on the first match if there is one.
  auto it = std::lower_bound(table.begin(), table.end(), ReverseEntry{code_point, 0});
  if (it != table.end() && it->first == code_point) return it->second;
  // U+03B2, for example, is not in the main table and comes back as 0xE1 from here.
  for (const auto& [alternative, code] : kAlternatives) {
    if (alternative == code_point) return code;
  }
  return std::nullopt;
}

void AppendUtf8(char32_t code_point, std::string& out) {
  auto put = [&out](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  const auto cp = static_cast<uint32_t>(code_point);
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    // The lead byte's high bits tell the length, and each later byte carries six bits: U+00E9
    // becomes C3 A9.
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: U+263A becomes E2 98 BA.
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

// `code_point` is written only when the result is positive; after 0 or -1 it keeps its old value.
int DecodeUtf8(std::string_view bytes, char32_t& code_point) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<uint8_t>(bytes[0]);
  int length = 0;
  uint32_t value = 0;
  // The lowest value that needs this length. It exposes overlong forms: C0 80 decodes to 0, which
  // is below 0x80, and is refused.
  uint32_t smallest = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, smallest = 0x10000;
  } else {
    // A continuation byte (0x80-0xBF) or a byte from 0xF8 up cannot start a character.
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    // The bytes present are checked before running out counts: E2 98 gives 0, to be tried again
    // with more input, but E2 41 gives -1 at once.
    if (static_cast<size_t>(i) >= bytes.size()) return 0;
    const auto next = static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return -1;
    // For E2 98 BA the value grows from 0x2 to 0x98 to 0x263A.
    value = (value << 6) | (next & 0x3Fu);
  }
  // Well-formed bytes can still spell a surrogate or a value beyond Unicode's last code point, so
  // the finished value is checked too.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
  code_point = static_cast<char32_t>(value);
  return length;
}

}  // namespace host
