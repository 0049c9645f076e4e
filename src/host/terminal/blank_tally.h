#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/terminal/colour.h"
#include "host/terminal/frame.h"
#include "host/terminal/row_matches.h"

namespace host {

// The blanks of the frame the terminal shows, counted by pen row by row and kept from one frame
// to the next, so that the pen most of the next frame's blanks have is worked out from the rows
// that changed alone: a row found the same in its place, or a row away where a scroll brings
// it, is counted already.
class BlankTally {
 public:
  // The pen most of `next`'s blanks have (of those with most, the one of the lowest attribute,
  // not reversed first), if it has blanks. `matches` compares next's rows with those of the
  // frame last kept; nil where that frame is not known. Worked out once until the next Keep.
  std::optional<Pen> CommonPen(const Frame& next, const RowMatches* matches);

  // The terminal now shows `frame`: the counts worked out for it are kept, or where none were,
  // those of the last frame but in `changed_rows` (the rows in which `frame` differs from it).
  void Keep(const Frame& frame, std::span<const int> changed_rows);

  void Forget();

 private:
  // The blanks of one row by pen (see PenNumber), in the order met; a row of more pens than
  // these is not known, and counted again whenever asked.
  struct RowCount {
    static constexpr size_t kMostPens = 4;
    bool known = false;
    uint8_t pens = 0;
    std::array<uint16_t, kMostPens> pen{};
    std::array<uint16_t, kMostPens> count{};
  };

  static RowCount Count(const Frame& frame, int row);
  const RowCount* Kept(int row, const RowMatches& matches) const;
  void Add(uint16_t pen, int count);
  // Adds the blanks of a row of more pens than a count keeps.
  void AddRow(const Frame& frame, int row);
  std::optional<Pen> MostCounted();

  std::vector<RowCount> shown_;  // of the frame last kept, row by row
  std::vector<RowCount> next_;   // of the frame being painted, while `next_counted_`
  bool next_counted_ = false;
  std::optional<Pen> next_pen_;
  // The blanks of the frame being counted by pen, and the pens met.
  std::array<int, kPenNumbers> totals_{};
  std::vector<uint16_t> counted_pens_;
};

}  // namespace host
