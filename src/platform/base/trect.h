#pragma once

#include <algorithm>

#include "platform/base/tpoint.h"

// A rectangle of cells: A is the top-left corner, B the cell just past the bottom-right corner,
// so B - A is the size and a rectangle with A.x >= B.x or A.y >= B.y holds no cell.
struct TRect {
  TPoint A;
  TPoint B;

  constexpr TRect() = default;
  constexpr TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  constexpr TRect(TPoint a, TPoint b) : A(a), B(b) {}

  constexpr void Assign(int ax, int ay, int bx, int by) { *this = TRect(ax, ay, bx, by); }
  constexpr void Move(int dx, int dy) {
    A += TPoint{dx, dy};
    B += TPoint{dx, dy};
  }
  constexpr void Grow(int dx, int dy) {
    A -= TPoint{dx, dy};
    B += TPoint{dx, dy};
  }
  // The part both rectangles cover; an empty intersection becomes the empty rectangle.
  constexpr void Intersect(const TRect& r) {
    A = {std::max(A.x, r.A.x), std::max(A.y, r.A.y)};
    B = {std::min(B.x, r.B.x), std::min(B.y, r.B.y)};
    if (Empty()) *this = TRect();
  }
  // The smallest rectangle covering both.
  constexpr void Union(const TRect& r) {
    A = {std::min(A.x, r.A.x), std::min(A.y, r.A.y)};
    B = {std::max(B.x, r.B.x), std::max(B.y, r.B.y)};
  }
  constexpr bool Contains(TPoint p) const {
    return p.x >= A.x && p.x < B.x && p.y >= A.y && p.y < B.y;
  }
  constexpr bool Empty() const { return A.x >= B.x || A.y >= B.y; }
  constexpr TPoint Size() const { return B - A; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
