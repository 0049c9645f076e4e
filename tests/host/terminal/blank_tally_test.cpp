// The painter's count of blanks by pen, kept row by row from one frame to the next, against a
// count of each whole frame: whatever rows changed, moved a row or stayed, whether or not the
// pen was asked for on the frame before.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/blank_tally.h"
#include "host/terminal/frame.h"
#include "host/terminal/row_matches.h"

namespace {

using host::Frame;
using host::Pen;
using host::TerminalCell;

constexpr int kColumns = 12;

// A frame of rows given as text, each character a cell, a blank for each ' '; the pen of each
// cell from `pens`, the row's digit pen for '0' to '9' (attribute 0x10 times the digit).
Frame FrameOf(const std::vector<std::string>& rows, const std::vector<std::string>& pens) {
  Frame frame;
  frame.columns = kColumns;
  frame.rows = static_cast<int>(rows.size());
  for (size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const char pen = pens[row][static_cast<size_t>(column)];
      const auto attribute = static_cast<uint8_t>(0x10 * (pen - '0') + 7);
      frame.cells.emplace_back(std::string(1, rows[row][static_cast<size_t>(column)]),
                               Pen{attribute, pen == '9'});
    }
  }
  return frame;
}

// The pen most of the frame's blanks have, counted cell by cell: of equal counts the lowest
// attribute, not reversed first.
std::optional<Pen> CountedWhole(const Frame& frame) {
  std::array<int, host::kPenNumbers> counts{};
  for (const TerminalCell& cell : frame.cells) {
    if (host::IsBlank(cell)) ++counts[host::PenNumber(cell.pen())];
  }
  std::optional<Pen> most;
  int most_count = 0;
  for (int number = 0; number < host::kPenNumbers; ++number) {
    if (counts[static_cast<size_t>(number)] <= most_count) continue;
    most_count = counts[static_cast<size_t>(number)];
    most = Pen{static_cast<uint8_t>(number / 2), (number & 1) != 0};
  }
  return most;
}

struct Step {
  const char* name;
  Frame frame;
  bool asked;  // whether the pen is asked for on this frame (the painter asks where it scrolls)
};

TEST(BlankTally, GivesTheCountOfTheWholeFrameWhateverRowsChanged) {
  const std::string kAllIn0(kColumns, '0');
  const std::vector<std::string> kText = {"ab  cd  ef  ", "  gh    ij  ", "klmnopqrstuv",
                                          "w   x   y   "};
  const std::vector<std::string> kPens = {kAllIn0, "111111111111", kAllIn0, "222222222222"};
  // The rows of kText one row up, a new row brought in below.
  const std::vector<std::string> kUp = {kText[1], kText[2], kText[3], "z           "};
  const std::vector<std::string> kUpPens = {kPens[1], kPens[2], kPens[3], "333333333333"};
  const std::vector<Step> steps = {
      {"first", FrameOf(kText, kPens), true},
      {"rows one up, the row brought in in its own pen", FrameOf(kUp, kUpPens), true},
      {"back down, not asked", FrameOf(kText, kPens), false},
      {"a row changed after a frame not asked for",
       FrameOf({kText[0], "            ", kText[2], kText[3]}, kPens), true},
      {"a row of more pens than a row's count keeps",
       FrameOf({kText[0], "            ", kText[2], kText[3]},
               {kPens[0], "012345678999", kPens[2], kPens[3]}),
       true},
      {"that row moved up",
       FrameOf({"            ", kText[2], kText[3], "            "},
               {"012345678999", kPens[2], kPens[3], "444444444444"}),
       true},
      {"two pens with as many blanks",
       FrameOf({"ab          ", "cd          "}, {"555555533333", "333333355555"}), true},
      {"no blanks", FrameOf({"abcdefghijkl", "mnopqrstuvwx"}, {kAllIn0, kAllIn0}), true},
  };
  host::BlankTally tally;
  host::RowMatches matches;
  const Frame* shown = nullptr;
  for (const Step& step : steps) {
    // As the painter does, a frame of a new size is counted afresh.
    const bool same_size = shown != nullptr && shown->rows == step.frame.rows;
    if (same_size) {
      matches.Compare(*shown, step.frame);
    } else {
      tally.Forget();
    }
    // The painter asks for the rows a row away as it looks for scrolls.
    for (int row = 0; same_size && row < step.frame.rows; ++row) {
      if (row > 0) matches.Same(row, row - 1);
      if (row + 1 < step.frame.rows) matches.Same(row, row + 1);
    }
    if (step.asked) {
      EXPECT_EQ(tally.CommonPen(step.frame, same_size ? &matches : nullptr),
                CountedWhole(step.frame))
          << step.name;
    }
    tally.Keep(step.frame, matches.changed_rows());
    shown = &step.frame;
  }
}

}  // namespace
