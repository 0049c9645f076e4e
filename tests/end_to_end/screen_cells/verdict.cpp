/*
 * Judges a screenshot against the dumped screen. ReportWrongCells walks the grid and asks LookAt
 * about each cell; LookAt gets the two expected colours from Colours, sorts the cell's pixels by
 * Near and Between, and turns the tallies into a verdict by the share constants below. Nothing is
 * kept between cells.
 */
#include "verdict.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

namespace cells {

namespace {

// Anti-aliasing and the terminals' own colour handling move a colour by a few steps.
constexpr int kTolerance = 24;
constexpr double kBlankShare = 0.9;
constexpr double kBackgroundShare = 0.3;
constexpr double kCoveredShare = 0.8;
constexpr int kShownInFull = 20;

bool Near(Rgb a, Rgb b) {
  return std::abs(a.red - b.red) <= kTolerance && std::abs(a.green - b.green) <= kTolerance &&
         std::abs(a.blue - b.blue) <= kTolerance;
}

// A colour on the way from one colour to another, as a terminal draws a shade character
// blended.
bool Between(Rgb pixel, Rgb from, Rgb to) {
  const double d[3] = {double(to.red - from.red), double(to.green - from.green),
                       double(to.blue - from.blue)};
  const double p[3] = {double(pixel.red - from.red), double(pixel.green - from.green),
                       double(pixel.blue - from.blue)};
  // The pixel is projected onto the line between the two colours: t is 0 at from, 1 at to, and
  // clamped so that colours beyond either end are measured against that end. From black to (200,
  // 0, 0), the pixel (100, 10, 0) gives t = 0.5 and is compared with (100, 0, 0), which is within
  // tolerance.
  const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  // Equal colours leave no line to project on and would divide by zero; LookAt's Near tests
  // already cover that single colour.
  if (length == 0) return false;
  const double t = std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0);
  return Near(pixel,
              {static_cast<int>(from.red + t * d[0]), static_cast<int>(from.green + t * d[1]),
               static_cast<int>(from.blue + t * d[2])});
}

// The attribute's two colours; attribute bit 7 brightens the background unless it blinks.
std::pair<Rgb, Rgb> Colours(const Dump& dump, const Dump::Cell& cell, const Palette& palette) {
  // Attribute 9Fh gives background 9, or 1 when blink is on, since bit 7 is then masked off.
  int background = cell.attribute >> 4;
  if (dump.blink) background &= 0x07;
  std::pair<Rgb, Rgb> colours{palette[background], palette[cell.attribute & 0x0F]};
  // Swapped only after the lookup, so a reversed cell keeps the blink masking on its attribute's
  // background colour.
  if (cell.reverse) std::swap(colours.first, colours.second);
  return colours;
}

}  // namespace

CellLook LookAt(const Dump& dump, const Picture& picture, const Geometry& geometry,
                const Palette& palette, int column, int row) {
  CellLook look;
  std::tie(look.expected_background, look.expected_foreground) =
      Colours(dump, dump.At(column, row), palette);
  const int left = geometry.origin_x + column * geometry.cell_width;
  const int top = geometry.origin_y + row * geometry.cell_height;
  // A cell that lies even partly outside the picture is never sampled, since Picture::At checks no
  // bounds; it stays wrong, with seen left at black.
  if (left < 0 || top < 0 || left + geometry.cell_width > picture.width ||
      top + geometry.cell_height > picture.height) {
    return look;
  }
  int background = 0, covered = 0, seen_count = 0;
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = top; y < top + geometry.cell_height; ++y) {
    for (int x = left; x < left + geometry.cell_width; ++x) {
      const Rgb pixel = picture.At(x, y);
      const bool in_background = Near(pixel, look.expected_background);
      background += in_background;
      covered += in_background || Near(pixel, look.expected_foreground) ||
                 Between(pixel, look.expected_background, look.expected_foreground);
      int& count = counts[{pixel.red, pixel.green, pixel.blue}];
      // The running maximum makes a second pass over the map unnecessary; on a tie, the colour
      // that reached the count first stays.
      if (++count > seen_count) seen_count = count, look.seen = pixel;
    }
  }
  const double pixels = geometry.cell_width * geometry.cell_height;
  // For a cell of 8 by 16, 128 pixels, a blank needs 116 background pixels, while another cell
  // needs 39 background pixels or 103 covered ones.
  look.right = dump.At(column, row).blank
                   ? background >= kBlankShare * pixels
                   : background >= kBackgroundShare * pixels || covered >= kCoveredShare * pixels;
  return look;
}

int ReportWrongCells(const Dump& dump, const Picture& picture, const Geometry& geometry,
                     const Palette& palette, std::ostream& out) {
  int wrong = 0;
  for (int row = 0; row < dump.rows; ++row) {
    for (int column = 0; column < dump.columns; ++column) {
      if (row == dump.cursor_row && column == dump.cursor_column) continue;
      const CellLook look = LookAt(dump, picture, geometry, palette, column, row);
      // The count goes up only for a wrong cell, and goes on past the printing limit so that the
      // last line and the return value cover them all.
      if (look.right || ++wrong > kShownInFull) continue;
      char attribute[3];
      std::snprintf(attribute, sizeof attribute, "%02X", dump.At(column, row).attribute);
      out << "row " << row << ", column " << column << ": attribute " << attribute << ", expected "
          << Hex(look.expected_background) << " (text " << Hex(look.expected_foreground)
          << "), seen " << Hex(look.seen) << '\n';
    }
  }
  if (wrong > kShownInFull) out << "and " << wrong - kShownInFull << " more wrong cells\n";
  return wrong;
}

}  // namespace cells
