#include "change_floor.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pty_bench {

namespace {

constexpr size_t kNever = size_t{1} << 40;
constexpr size_t kRowEntry = 1;   // a line feed
constexpr size_t kErase = 3;      // EL, or ECH of one digit
constexpr size_t kClear = 3;      // ED below the cursor
constexpr size_t kRowShift = 3;   // ICH or DCH of one
constexpr size_t kBandShift = 4;  // DECIC or DECDC of one
// Wider shifts are not tried: they would cost more time than the benchmark has, and no program
// measured shifts by more than a column.
constexpr int kWidestShift = 16;

size_t Digits(int value) {
  return std::to_string(value).size();
}

// A cursor move forward inside the row to `column`: a tab reaches the columns after a tab stop.
size_t Jump(int column) {
  return column % 8 == 0 ? 1 : 3;
}

size_t ScrollCost(int count) {
  return count == 1 ? 1 : std::min<size_t>(static_cast<size_t>(count), 3 + Digits(count));
}

int BackgroundShown(const terminal_model::Rendition& r) {
  return r.reverse ? r.foreground : r.background;
}

// A number for what a cell shows, so that cells are compared cheaply: a blank shows only its
// background.
uint64_t Look(const terminal_model::Cell& cell) {
  if (cell.text == " ")
    return (uint64_t{1} << 63) | static_cast<uint32_t>(BackgroundShown(cell.rendition));
  const auto& r = cell.rendition;
  uint64_t look = std::hash<std::string>{}(cell.text);
  for (const int part : {r.foreground, r.background,
                         r.bold + 2 * r.underline + 4 * r.blink + 8 * r.reverse + 16 * r.hidden}) {
    look = look * 1'000'003 + static_cast<uint32_t>(part);
  }
  return look & ~(uint64_t{1} << 63);
}

struct Looks {
  int columns, rows;
  std::vector<uint64_t> cells;
  std::vector<uint8_t> widths;  // the bytes of each cell's text
  uint64_t At(int column, int row) const {
    return cells[static_cast<size_t>(row * columns + column)];
  }
};

Looks LooksOf(const terminal_model::Screen& screen) {
  Looks looks{screen.columns(), screen.rows(), {}, {}};
  for (int row = 0; row < screen.rows(); ++row) {
    for (int column = 0; column < screen.columns(); ++column) {
      looks.cells.push_back(Look(screen.At(column, row)));
      looks.widths.push_back(static_cast<uint8_t>(screen.At(column, row).text.size()));
    }
  }
  return looks;
}

bool IsBlank(uint64_t look) {
  return (look >> 63) != 0;
}

// The least cost of one row of `to`, where `kept(column)` says whether the terminal already
// shows that cell. States: no run written yet in the row, outside a run, writing a run (the
// cursor follows), erasing a blank run (the cursor stays at its start).
template <typename Kept>
size_t RowCost(const Looks& to, int row, Kept kept) {
  size_t fresh = 0, outside = kNever, writing = kNever, erasing = kNever;
  for (int column = 0; column < to.columns; ++column) {
    const bool unchanged = kept(column);
    const auto cell = static_cast<size_t>(row * to.columns + column);
    const bool blank = IsBlank(to.cells[cell]);
    const size_t entry =
        std::min({fresh + kRowEntry, outside + Jump(column), erasing + Jump(column)});
    const size_t written = std::min(writing, entry) + to.widths[cell];
    const size_t erased = blank ? std::min({erasing, writing + kErase, entry + kErase}) : kNever;
    const size_t passed = unchanged ? std::min({outside, writing, erasing}) : kNever;
    fresh = unchanged ? fresh : kNever;
    outside = passed, writing = written, erasing = erased;
  }
  return std::min({fresh, outside, writing, erasing});
}

class Floor {
 public:
  Floor(const terminal_model::Screen& from, const terminal_model::Screen& to, bool side_margins)
      : from_looks_(LooksOf(from)), to_looks_(LooksOf(to)), side_margins_(side_margins) {
    for (int row = 0; row < to.rows(); ++row) {
      unchanged_.push_back(
          RowCost(to_looks_, row, [&](int column) { return Same(column, row, column, row); }));
    }
  }

  size_t Least() const {
    size_t least = Written();
    least = std::min(least, Cleared());
    for (int count = 1; count < rows(); ++count) {
      least = std::min({least, Scrolled(count), Scrolled(-count)});
    }
    for (int count = 1; count <= std::min(kWidestShift, columns() - 1); ++count) {
      least = std::min({least, Shifted(count), Shifted(-count)});
    }
    // The cursor may already stand where the first run begins.
    return least >= kRowEntry ? least - kRowEntry : 0;
  }

 private:
  bool Same(int column, int row, int from_column, int from_row) const {
    return from_looks_.At(from_column, from_row) == to_looks_.At(column, row);
  }
  size_t Unchanged(int row) const { return unchanged_[static_cast<size_t>(row)]; }
  int rows() const { return to_looks_.rows; }
  int columns() const { return to_looks_.columns; }

  size_t Written() const {
    size_t total = 0;
    for (const size_t row : unchanged_) total += row;
    return total;
  }

  // The screen cleared to blanks of one background first, each background shown tried.
  size_t Cleared() const {
    std::set<uint64_t> backgrounds;
    for (const uint64_t look : to_looks_.cells) {
      if (IsBlank(look)) backgrounds.insert(look);
    }
    size_t least = kNever;
    for (const uint64_t background : backgrounds) {
      size_t total = kClear;
      for (int row = 0; row < rows(); ++row) {
        total += RowCost(to_looks_, row,
                         [&](int column) { return to_looks_.At(column, row) == background; });
      }
      least = std::min(least, total);
    }
    return least;
  }

  // The rows moved up by `count` (down where it is negative): row r shows what row r + count
  // showed, and a row moved in from outside is blank.
  size_t Scrolled(int count) const {
    size_t total = ScrollCost(std::abs(count));
    for (int row = 0; row < rows(); ++row) {
      const int source = row + count;
      const bool inside = source >= 0 && source < rows();
      const size_t moved = RowCost(to_looks_, row, [&](int column) {
        const bool there =
            inside ? Same(column, row, column, source) : IsBlank(to_looks_.At(column, row));
        return there || (side_margins_ && Same(column, row, column, row));
      });
      total += std::min(Unchanged(row), moved);
      if (total >= kNever) break;
    }
    return total;
  }

  // The cells moved left by `count` (right where it is negative), blanks moved in at the edge.
  size_t Shifted(int count) const {
    size_t total = side_margins_ ? kBandShift : 0;
    for (int row = 0; row < rows(); ++row) {
      const size_t moved = RowCost(to_looks_, row, [&](int column) {
        const int source = column + count;
        const bool there = source >= 0 && source < columns() ? Same(column, row, source, row)
                                                             : IsBlank(to_looks_.At(column, row));
        return there || Same(column, row, column, row);
      });
      total += std::min(Unchanged(row), moved + (side_margins_ ? 0 : kRowShift));
    }
    return total;
  }

  Looks from_looks_, to_looks_;
  bool side_margins_;
  std::vector<size_t> unchanged_;  // each row's cost written as it stands
};

}  // namespace

size_t ChangeFloor(const terminal_model::Screen& from, const terminal_model::Screen& to,
                   bool side_margins) {
  return Floor(from, to, side_margins).Least();
}

}  // namespace pty_bench
