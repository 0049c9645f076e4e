#pragma once

#include <cstdint>

// The longest number the Goto Line dialog takes, in digits.
inline constexpr int MaxGotoDigits = 5;

// The Goto Line dialog's data record, its input line's: a length byte and the digits.
struct GotoRec {
  uint8_t Length = 0;
  char Digits[MaxGotoDigits] = {};
};
static_assert(sizeof(GotoRec) == MaxGotoDigits + 1);
