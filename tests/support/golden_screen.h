#pragma once

// Golden screens: a rectangle of the headless machine's screen compared with a picture of it as
// a person sees it. The picture is text in Unicode, one line a row, each character a cell as code
// page 437 shows it (box lines, blocks, arrows, and the control pictures for codes below 20h); a
// leading newline is dropped, so raw strings read as the screen does. Beside it an optional
// picture of attribute letters, each letter standing for the attribute byte its legend gives and
// "." for a cell whose attribute is not checked.
//
//   EXPECT_TRUE(golden::ScreenMatches(host, {2, 1}, R"(
//   ┌─ Title ─┐
//   └─────────┘)",
//                                     R"(
//   aaaaaaaaaaa
//   aaaaaaaaaaa)", {{'a', 0x1F}}));
//
// On a mismatch the result names the rows that differ, expected above actual, with a caret
// under the first differing cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/terminal/cp437.h"

namespace golden {

struct Origin {
  int column = 0;
  int row = 0;
};

using Legend = std::map<char, uint8_t>;

// The lines of a picture, without the newline that opens a raw string.
inline std::vector<std::string> PictureLines(std::string_view picture) {
  if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= picture.size()) {
    const size_t end = picture.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(picture.substr(start));
      break;
    }
    lines.emplace_back(picture.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The cells of one picture line: each UTF-8 character is one cell.
inline std::vector<std::string> PictureCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string_view rest = line;
  while (!rest.empty()) {
    char32_t code_point = 0;
    int length = host::DecodeUtf8(rest, code_point);
    if (length <= 0) length = 1;
    cells.emplace_back(rest.substr(0, static_cast<size_t>(length)));
    rest.remove_prefix(static_cast<size_t>(length));
  }
  return cells;
}

// One row of the screen as a person sees it, `width` cells from `column`.
inline std::string ScreenRow(const host::HeadlessHost& host, int column, int row, int width) {
  std::string text;
  for (int cell = 0; cell < width; ++cell) {
    text += host::Cp437ToUtf8(host.CharacterAt(column + cell, row));
  }
  return text;
}

// The attribute letters of one screen row: the legend's letter for each attribute, "?" for one
// the legend lacks.
inline std::string AttributeRow(const host::HeadlessHost& host, int column, int row, int width,
                                const Legend& legend) {
  std::string letters;
  for (int cell = 0; cell < width; ++cell) {
    const uint8_t attribute = host.AttributeAt(column + cell, row);
    char letter = '?';
    for (const auto& [candidate, value] : legend) {
      if (value == attribute) {
        letter = candidate;
        break;
      }
    }
    letters += letter;
  }
  return letters;
}

inline void DescribeRow(std::ostringstream& out, int row, const std::string& expected,
                        const std::string& actual, size_t first_difference) {
  out << "\n  row " << row << "\n    expected: " << expected << "\n    actual:   " << actual
      << "\n              " << std::string(first_difference, ' ') << "^";
}

// Characters and, when an attribute picture is given, attributes of the rectangle whose top-left
// cell is `origin` and whose size is that of the picture.
inline ::testing::AssertionResult ScreenMatches(const host::HeadlessHost& host, Origin origin,
                                                std::string_view picture,
                                                std::string_view attributes = {},
                                                const Legend& legend = {}) {
  std::ostringstream failures;
  const auto lines = PictureLines(picture);
  for (size_t line = 0; line < lines.size(); ++line) {
    const int row = origin.row + static_cast<int>(line);
    const auto expected = PictureCells(lines[line]);
    std::vector<std::string> actual;
    for (size_t cell = 0; cell < expected.size(); ++cell) {
      actual.emplace_back(
          host::Cp437ToUtf8(host.CharacterAt(origin.column + static_cast<int>(cell), row)));
    }
    if (actual == expected) continue;
    size_t first = 0;
    while (first < expected.size() && actual[first] == expected[first]) ++first;
    DescribeRow(failures, row, lines[line],
                ScreenRow(host, origin.column, row, static_cast<int>(expected.size())), first);
  }
  const auto attribute_lines = PictureLines(attributes);
  for (size_t line = 0; !attributes.empty() && line < attribute_lines.size(); ++line) {
    const int row = origin.row + static_cast<int>(line);
    const std::string& expected = attribute_lines[line];
    std::string actual =
        AttributeRow(host, origin.column, row, static_cast<int>(expected.size()), legend);
    size_t first = expected.size();
    for (size_t cell = 0; cell < expected.size(); ++cell) {
      if (expected[cell] == '.') actual[cell] = '.';
      if (first == expected.size() && actual[cell] != expected[cell]) first = cell;
    }
    if (first == expected.size()) continue;
    failures << "\n  attributes";
    DescribeRow(failures, row, expected, actual, first);
  }
  const std::string text = failures.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen differs from the picture at ("
                                       << origin.column << ", " << origin.row << "):" << text;
}

}  // namespace golden
