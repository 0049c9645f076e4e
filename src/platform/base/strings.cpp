/*
 * Copies text into length-prefixed heap blocks and reads it back, the length byte alone telling
 * DisposeStr how many bytes to return.
 */
#include "platform/base/strings.h"

#include <algorithm>
#include <cstring>

#include "platform/base/memory.h"

PString NewStr(std::string_view text) {
  if (text.empty()) return nullptr;
  const std::size_t length = std::min(text.size(), MaxStringLength);
  auto* block = static_cast<uint8_t*>(GetMem(length + 1));
  block[0] = static_cast<uint8_t>(length);
  std::memcpy(block + 1, text.data(), length);
  return block;
}

void DisposeStr(PString str) {
  // The length byte must still be the one the block was taken with, or the budget is credited
  // wrongly.
  if (str != nullptr) MemFree(str, std::size_t{str[0]} + 1);
}

std::string_view StrView(PString str) {
  if (str == nullptr) return {};
  return {reinterpret_cast<const char*>(str + 1), str[0]};
}

std::string LimitString(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, std::min(limit, MaxStringLength)));
}
