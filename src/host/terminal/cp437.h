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

// The characters a terminal can be sent: UTF-8 in a UTF-8 locale; in any other, nothing above
// 127 (an 8-bit terminal takes 80h-9Fh as C1 controls and the rest as a character set of its
// own), with the line-drawing set (DEC special graphics) where the terminal has it.
enum class TerminalCharset : uint8_t { kUtf8, kDecGraphics, kAscii };

// What one code's cell is sent as in `charset`: its UTF-8; or a line-drawing character wrapped
// in the designations of that set and back to ASCII (ESC ( 0, ESC ( B), which leave the
// terminal as they found it; or the printable ASCII character that looks most like it.
std::string_view Cp437ForTerminal(uint8_t code, TerminalCharset charset);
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
