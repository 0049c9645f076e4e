/*
 * Shows bracketed boxes and flips one bit of Value per press; items past 31 have no bit and stay
 * unmarked.
 */
#include "platform/controls/tcheckboxes.h"

void TCheckBoxes::Draw() {
  DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item) {
  return item < 32 && (Value & (1u << item)) != 0;
}

void TCheckBoxes::Press(int item) {
  if (item < 32) Value ^= 1u << item;
}
