/*
 * Reads a screen dump back into a Dump. The five header numbers come first and size everything
 * after them, then one word per cell, then one line of text per row. The text only decides which
 * cells are blank, so the cells have to be in place before MarkBlanks indexes them.
 */
#include "dump.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace cells {

namespace {

// Marks the row's blank cells, where its text has a character a cell (as the program writes
// it, one UTF-8 code point each).
void MarkBlanks(Dump& dump, int row, const std::string& text) {
  int column = 0;
  for (size_t at = 0; at < text.size() && column < dump.columns; ++column) {
    size_t length = 1;
    while (at + length < text.size() && (text[at + length] & 0xC0) == 0x80) ++length;
    dump.cells[static_cast<size_t>(row * dump.columns + column)].blank =
        text.compare(at, length, " ") == 0;
    at += length;
  }
}

}  // namespace

Dump ReadDump(const std::string& path) {
  std::ifstream in(path);
  Dump dump;
  in >> dump.rows >> dump.columns >> dump.blink >> dump.cursor_row >> dump.cursor_column;
  if (!in || dump.rows <= 0 || dump.columns <= 0) throw std::runtime_error(path + ": no screen");
  for (int i = 0; i < dump.rows * dump.columns; ++i) {
    std::string word;
    in >> word;
    if (!in || word.size() < 2) throw std::runtime_error(path + ": a row is cut short");
    dump.cells.push_back({static_cast<uint8_t>(std::stoi(word.substr(0, 2), nullptr, 16)),
                          word.size() > 2 && word[2] == 'r'});
  }
  // Extraction stops right after the last cell's word; without this skip the first getline would
  // return that line's remainder and every row's text would land one row low.
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  for (int row = 0; row < dump.rows; ++row) {
    std::string text;
    std::getline(in, text);
    MarkBlanks(dump, row, text);
  }
  return dump;
}

}  // namespace cells
