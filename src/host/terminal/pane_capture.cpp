/*
 * Rebuilds a text screen from captured terminal output, turning characters into code page 437
 * bytes and SGR colours into attribute bytes. ParsePaneCapture cuts the capture at line feeds and
 * gives each row a RowReader of its own. One Rendition is shared by all the rows, because a colour
 * set in one row stays in force in the next. Sequences change it and Put reads it, so a row has to
 * be read strictly from left to right.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/terminal/colour.h"
#include "host/terminal/cp437.h"
#include "host/terminal/startup_screen.h"

namespace host {

namespace {

constexpr uint8_t kDefaultForeground = 7;
constexpr uint8_t kDefaultBackground = 0;
constexpr uint8_t kUnknownCharacter = '?';

// ANSI and VGA number the three colour bits in opposite orders.
uint8_t VgaFromAnsi(int ansi) {
  // Bits 0 and 2 trade places while bit 1 and the bright bit stay: ANSI 3 becomes 6, and 11
  // becomes 14.
  return static_cast<uint8_t>(((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2) | (ansi & 8));
}

// The xterm 256-colour palette: 16 ANSI colours, a 6x6x6 cube, 24 greys.
uint8_t VgaFrom256(int index) {
  if (index < 16) return VgaFromAnsi(index);
  if (index < 232) {
    constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    // The offset is read as three base-6 digits. Index 208 gives 192, digits 5, 2 and 0, so red
    // 255, green 135 and blue 0.
    const int cube = index - 16;
    return NearestVgaColour({static_cast<uint8_t>(kLevels[cube / 36]),
                             static_cast<uint8_t>(kLevels[cube / 6 % 6]),
                             static_cast<uint8_t>(kLevels[cube % 6])});
  }
  // The greys run from 8 at index 232 to 238 at index 255 in steps of 10.
  const auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
  return NearestVgaColour({grey, grey, grey});
}

// The graphic rendition in force while the capture is read.
struct Rendition {
  // Empty means the default colour, which Attribute fills in.
  std::optional<uint8_t> foreground, background;
  bool bold = false, underline = false, reverse = false;

  // Reads one colour given as 5;n or 2;r;g;b after 38 or 48; returns the parameters used.
  static size_t ExtendedColour(const std::vector<int>& p, size_t i, std::optional<uint8_t>& to) {
    if (i + 1 < p.size() && p[i] == 5) {
      // The mask keeps the index within the 256 entries of the palette.
      to = VgaFrom256(p[i + 1] & 0xFF);
      return 2;
    }
    if (i + 3 < p.size() && p[i] == 2) {
      to = NearestVgaColour({static_cast<uint8_t>(p[i + 1]), static_cast<uint8_t>(p[i + 2]),
                             static_cast<uint8_t>(p[i + 3])});
      return 4;
    }
    return 0;
  }

  // Parameters act from left to right, so a later one overrides an earlier one. Unknown numbers
  // are ignored.
  void Apply(const std::vector<int>& p) {
    // An extended colour moves i past what it used. In 38;5;208;1 two parameters after the 38 are
    // consumed, and the next one read is 1, bold.
    for (size_t i = 0; i < p.size(); ++i) {
      const int n = p[i];
      if (n == 0)
        *this = {};
      else if (n == 1)
        bold = true;
      else if (n == 4)
        underline = true;
      else if (n == 7)
        reverse = true;
      else if (n == 22)
        bold = false;
      else if (n == 24)
        underline = false;
      else if (n == 27)
        reverse = false;
      else if (n >= 30 && n <= 37)
        foreground = VgaFromAnsi(n - 30);
      else if (n >= 90 && n <= 97)
        foreground = VgaFromAnsi(n - 90 + 8);
      else if (n >= 40 && n <= 47)
        background = VgaFromAnsi(n - 40);
      else if (n >= 100 && n <= 107)
        background = VgaFromAnsi(n - 100 + 8);
      else if (n == 39)
        foreground.reset();
      else if (n == 49)
        background.reset();
      else if (n == 38)
        i += ExtendedColour(p, i + 1, foreground);
      else if (n == 48)
        i += ExtendedColour(p, i + 1, background);
    }
  }

  uint8_t Attribute(bool monochrome) const {
    if (monochrome) {
      // Colours are ignored here, and reverse wins over underline. Bold then adds the intensity
      // bit, turning 0x07 into 0x0F.
      uint8_t attribute = reverse ? 0x70 : underline ? 0x01 : 0x07;
      if (bold) attribute |= 0x08;
      return attribute;
    }
    uint8_t fg = foreground.value_or(kDefaultForeground);
    uint8_t bg = background.value_or(kDefaultBackground);
    if (bold && fg < 8) fg |= 0x08;  // bold shown as the bright colour, as a PC screen has it
    // The swap comes after bold, so the brightened colour ends up as the background: default
    // colours with bold and reverse give 0xF0.
    if (reverse) std::swap(fg, bg);
    return static_cast<uint8_t>((bg << 4) | fg);
  }
};

std::vector<int> SgrParameters(std::string_view text) {
  // The list starts with one zero, so an SGR sequence without parameters acts as a reset.
  std::vector<int> parameters(1, 0);
  for (char c : text) {
    if (c == ';' || c == ':') {
      parameters.push_back(0);
    } else if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing the int.
      parameters.back() = std::min(parameters.back() * 10 + (c - '0'), 0xFFFF);
    }
  }
  return parameters;
}

// East Asian wide characters and emoji take two cells in the pane.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Reads one row of the capture into the screen.
class RowReader {
 public:
  RowReader(StartupScreen& screen, int row, bool monochrome, Rendition& rendition)
      : screen_(screen), row_(row), monochrome_(monochrome), rendition_(rendition) {}

  void Read(std::string_view line) {
    while (!line.empty()) {
      if (line[0] == '\x1b') {
        // A sequence takes up no column. It only affects the cells written after it.
        line.remove_prefix(SkipSequence(line));
        continue;
      }
      char32_t c = 0;
      const int length = DecodeUtf8(line, c);
      if (length <= 0) {
        line.remove_prefix(1);
        continue;
      }
      line.remove_prefix(static_cast<size_t>(length));
      if (c < 0x20) continue;
      Put(Cp437FromCodePoint(c).value_or(kUnknownCharacter));
      // The blank fills the second cell, so that the rest of the row keeps its columns.
      if (IsWide(c)) Put(0x20);
    }
  }

 private:
  // Skips one escape sequence, taking in the colours of an SGR one. ESC ( and its kin
  // designate a character set and take one more byte.
  size_t SkipSequence(std::string_view line) {
    if (line.size() >= 3 && std::string_view("()*+").find(line[1]) != std::string_view::npos) {
      return 3;
    }
    // Other escapes count as two bytes, or one if ESC ends the line. The result never exceeds the
    // line's length, as remove_prefix requires.
    if (line.size() < 2 || line[1] != '[') return std::min<size_t>(2, line.size());
    size_t end = 2;
    while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
    // A sequence cut off by the end of the line is dropped whole, and its colours are not applied.
    if (end == line.size()) return end;
    if (line[end] == 'm') rendition_.Apply(SgrParameters(line.substr(2, end - 2)));
    return end + 1;
  }

  void Put(uint8_t character) {
    // Text past the right edge is dropped, but Read still goes through the rest of the line, so
    // later colour changes reach the next row.
    if (column_ >= screen_.columns) return;
    screen_.At(column_++, row_) = {character, rendition_.Attribute(monochrome_)};
  }

  StartupScreen& screen_;
  int row_;
  bool monochrome_;
  Rendition& rendition_;
  int column_ = 0;
};

}  // namespace

StartupScreen ParsePaneCapture(std::string_view captured, int columns, int rows, bool monochrome) {
  StartupScreen screen(columns, rows);
  Rendition rendition;
  for (int row = 0; row < rows && !captured.empty(); ++row) {
    const size_t end = captured.find('\n');
    const std::string_view line = captured.substr(0, end);
    // The last line may lack a line feed. Then the rest of the capture is the line, and nothing
    // remains.
    captured.remove_prefix(end == std::string_view::npos ? captured.size() : end + 1);
    RowReader(screen, row, monochrome, rendition).Read(line);
  }
  return screen;
}

}  // namespace host
