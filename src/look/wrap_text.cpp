/*
 * Draws a message and then a literal text in one view, wrapping both by words. Draw works out the
 * breaks afresh each time: RowEnd finds where a row stops and SkipBlanks drops the blanks at the
 * break. Text beyond the view's height is not drawn. A mouse press left over by the base class
 * drags the window if it may move.
 */
#include "look/wrap_text.h"

#include <cstddef>
#include <string>

#include "platform/views/owner_window.h"
#include "platform/views/twindow.h"

namespace {

// Normal text, highlighted text.
const uint8_t kWrapTextPalette[] = {2, 8, 9};

constexpr char kCentre = 3;
constexpr char kCR = 13;
constexpr char kLF = 10;

// Where the row that starts at `start` ends: whole words while they fit in `width` characters;
// a word longer than the row is cut at the width. In marked text a CR also ends the row.
std::size_t RowEnd(std::string_view text, std::size_t start, int width, bool marked) {
  const auto ends_row = [&](std::size_t p) { return marked && text[p] == kCR; };
  // A negative width counts as 0, since the cast would turn it into a huge limit.
  const std::size_t limit = start + static_cast<std::size_t>(width > 0 ? width : 0);
  std::size_t p = start;
  std::size_t word_start = start;
  do {
    word_start = p;
    while (p < text.size() && text[p] == ' ') ++p;
    while (p < text.size() && text[p] != ' ' && !ends_row(p)) ++p;
  } while (p < text.size() && p < limit && !ends_row(p));
  // With "one two" and width 6 the scan stops at 7 and goes back to 3, the end of "one"; with
  // "abcdefgh" and width 5 there is no earlier word, so the cut is at 5.
  if (p > limit) p = word_start > start ? word_start : limit;
  return p;
}

std::size_t SkipBlanks(std::string_view text, std::size_t p) {
  while (p < text.size() && text[p] == ' ') ++p;
  return p;
}

}  // namespace

TWrapText::TWrapText(const TRect& bounds, std::string_view text, std::string_view literal)
    : TStaticText(bounds, text), Literal(literal) {}

TPalette TWrapText::GetPalette() const {
  return TPalette(kWrapTextPalette);
}

void TWrapText::Draw() {
  const uint16_t colors = GetColor(0x0201);
  const std::string text = GetText();
  const int width = Size.x;
  std::size_t p = 0;
  std::size_t literal_at = 0;
  bool centre = false;
  for (int y = 0; y < Size.y; ++y) {
    TDrawBuffer row;
    row.MoveChar(0, ' ', static_cast<uint8_t>(colors), width);
    if (p < text.size()) {
      if (text[p] == kCentre) {
        centre = true;
        ++p;
      }
      const std::size_t start = p;
      p = RowEnd(text, start, width, true);
      const std::string_view line = std::string_view(text).substr(start, p - start);
      row.MoveCStr(centre ? (width - CStrLen(line)) / 2 : 0, line, colors);
      p = SkipBlanks(text, p);
      // A CR that follows a full row is taken with it and adds no blank row; a CR at a row's start
      // gives an empty one.
      if (p < text.size() && text[p] == kCR) {
        centre = false;
        ++p;
        if (p < text.size() && text[p] == kLF) ++p;
      }
    } else if (literal_at < Literal.size()) {
      // Reached only on rows after the message has run out, so the two never share a row.
      const std::size_t start = literal_at;
      literal_at = RowEnd(Literal, start, width, false);
      row.MoveStr(0, std::string_view(Literal).substr(start, literal_at - start),
                  static_cast<uint8_t>(colors));
      literal_at = SkipBlanks(Literal, literal_at);
    }
    WriteLine(0, y, width, 1, row);
  }
}

void TWrapText::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What != evMouseDown) return;
  const TWindow* window = OwnerWindow(*this);
  if (window != nullptr && (window->Flags & wfMove) != 0) {
    DragOwnerWindow(*this, event, dmDragMove);
  }
}
