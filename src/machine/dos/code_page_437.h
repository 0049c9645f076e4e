#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// The characters of code page 437 that a DOS file name may hold beyond ASCII: codes 80h to FFh
// and the Unicode characters they stand for (FFh is the no-break space). Codes below 80h are
// ASCII in both.
char32_t Cp437UpperCharacter(uint8_t code);  // `code` from 80h
// The code from 80h of a Unicode character, none for one that code page 437 lacks there.
std::optional<uint8_t> Cp437UpperCode(char32_t character);

// The code below 80h whose picture the PC shows for a Unicode character: 01h to 1Fh (the
// control codes, as the character generator draws them: U'☺' is 01h) and 7Fh (U'⌂'); none for
// any other character, ASCII's printable ones included.
std::optional<uint8_t> Cp437ControlPictureCode(char32_t character);

}  // namespace pc
