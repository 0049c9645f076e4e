#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One parameter of FormatStr: a number (%d, %x, %c) or a pointer to a string (%s). The caller's
// parameter block is an array of these, one per conversion, in order: a record of longs and
// pointers, each slot as wide as the wider of the two.
union TFormatParam {
  long Number;
  const char* CString;  // not owned: a zero-terminated string for %s; nullptr reads as empty
};

// Builds text from `format` and `params`. Conversions: %d (signed decimal), %x (hexadecimal,
// upper case), %c (the character in the low byte), %s (a string), %% (a percent sign). Between
// "%" and the letter: "-" for left alignment, "0" for zero fill, then the field width in digits.
// A field never truncates. Each conversion takes the next parameter; missing parameters read as
// 0 or the empty string. The result is cut to 255 characters.
std::string FormatStr(std::string_view format, const TFormatParam* params, int count);
