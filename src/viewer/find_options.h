#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bits of the Find dialog's options word, in the order of its check boxes.
inline constexpr uint16_t foCaseSensitive = 0x0001;
inline constexpr uint16_t foWholeWords = 0x0002;

// The longest text the Find dialog takes.
inline constexpr std::size_t MaxFindLength = 80;

// The text last searched for and the options it was searched with; shared by Find and Search
// again for the whole run.
extern std::string FindStr;
extern uint16_t FindOptions;

// The Find dialog's data record, byte for byte in the order of its controls: the input line's
// length byte and 80 characters, then the check boxes' word.
#pragma pack(push, 1)
struct FindRec {
  uint8_t TextLength = 0;
  char Text[MaxFindLength] = {};
  uint16_t Options = 0;
};
#pragma pack(pop)
static_assert(sizeof(FindRec) == 83);
static_assert(offsetof(FindRec, Options) == 81);

// Whether `pattern` occurs in `line`. Without foCaseSensitive the letters a to z match their
// capitals; with foWholeWords only an occurrence whose neighbours in the line are neither
// letters, digits nor underscores counts. An empty pattern or line never matches.
bool MatchLine(std::string_view pattern, std::string_view line, uint16_t options);
