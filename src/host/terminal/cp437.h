#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Code page 437 as a terminal shows it: every code 0x00-0xFF is one printable Unicode character
// (the control codes as the pictures the PC's character generator draws for them; 0x00 and 0xFF
// are blanks), so no byte of the machine's screen ever reaches the terminal as a control.
std::string_view Cp437ToUtf8(uint8_t code);
char32_t Cp437ToCodePoint(uint8_t code);

// The code page 437 code of a Unicode character, for keys typed and for a screen read back from
// the terminal. Blanks come back as 0x20.
std::optional<uint8_t> Cp437FromCodePoint(char32_t code_point);

// Appends the UTF-8 form of `code_point` to `out`.
void AppendUtf8(char32_t code_point, std::string& out);

// Decodes one UTF-8 character from the front of `bytes`. Returns the number of bytes it takes:
// 0 when `bytes` ends inside the character, and -1 for a byte that starts no valid character.
int DecodeUtf8(std::string_view bytes, char32_t& code_point);

}  // namespace host
