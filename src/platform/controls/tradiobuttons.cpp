/*
 * Keeps the chosen item's index in Value, so a new choice replaces the old one; SetData also sets
 * Sel to it.
 */
#include "platform/controls/tradiobuttons.h"

void TRadioButtons::Draw() {
  DrawBox(" ( ) ", '\x07');
}

bool TRadioButtons::Mark(int item) {
  return static_cast<uint32_t>(item) == Value;
}

void TRadioButtons::MovedTo(int item) {
  Value = static_cast<uint32_t>(item);
}

void TRadioButtons::Press(int item) {
  Value = static_cast<uint32_t>(item);
}

void TRadioButtons::SetData(void* rec) {
  TCluster::SetData(rec);
  Sel = static_cast<int>(Value);
}
