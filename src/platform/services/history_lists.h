#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// History lists: recent strings by list id, most recent first, no duplicates in one list, all
// kept in one block of fixed size; when it is full the oldest strings of all lists go first.
inline constexpr std::size_t DefaultHistorySize = 1024;

void InitHistory();
void DoneHistory();
// Sets the block size used by the next InitHistory.
void SetHistorySize(std::size_t size);

// Adds `str` to list `id` as its most recent entry (an equal entry moves to the front); empty
// strings are not kept.
void HistoryAdd(uint8_t id, std::string_view str);
int HistoryCount(uint8_t id);
// The entry `index` (0 is the most recent) of list `id`; empty when there is none.
std::string HistoryStr(uint8_t id, int index);
void ClearHistory();
