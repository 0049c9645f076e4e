#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A heap string: a block of exactly Length + 1 bytes, the length byte followed by the
// characters; nullptr stands for the empty string. Heap strings live in the memory budget
// (platform/base/memory.h): NewStr takes its block with GetMem, and a string built in a block
// of Length + 1 bytes from MemAlloc may be released with DisposeStr like any other.
using PString = uint8_t*;

// The longest string a length byte can count.
inline constexpr std::size_t MaxStringLength = 255;

// A copy of `text` on the heap (its first 255 characters); nullptr when `text` is empty.
[[nodiscard]] PString NewStr(std::string_view text);
// Gives the string's Length + 1 bytes back to the budget; nullptr is accepted.
void DisposeStr(PString str);
// The characters of a heap string; empty for nullptr.
std::string_view StrView(PString str);

// `text` cut to at most `limit` characters, the way a value string is stored.
std::string LimitString(std::string_view text, std::size_t limit = MaxStringLength);
