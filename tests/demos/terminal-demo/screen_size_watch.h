#pragma once

#include "machine/pc.h"

namespace pc {

// The text screen's size as the BIOS data area gives it (columns at 0040:004A, rows minus one
// at 0040:0084).
struct ScreenSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const ScreenSize&) const = default;
};

inline ScreenSize CurrentScreenSize() {
  return {Peek16(bda::kColumns), Peek8(bda::kRowsMinusOne) + 1};
}

// How the demo notices that the screen changed size: the host makes the video BIOS follow
// its display (the terminal was resized) and wakes the program's wait for input, and the next
// Changed() says so. A mode set by the program itself counts too, since it changes the same
// fields.
class ScreenSizeWatch {
 public:
  ScreenSizeWatch() : seen_(CurrentScreenSize()) {}

  bool Changed() {
    const ScreenSize now = CurrentScreenSize();
    if (now == seen_) return false;
    seen_ = now;
    return true;
  }
  const ScreenSize& current() const { return seen_; }

 private:
  ScreenSize seen_;
};

}  // namespace pc
