#pragma once

// A position or an extent on the screen, in character cells.
struct TPoint {
  int x = 0;
  int y = 0;

  constexpr TPoint& operator+=(const TPoint& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  constexpr TPoint& operator-=(const TPoint& other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
  friend constexpr TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend constexpr TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};
