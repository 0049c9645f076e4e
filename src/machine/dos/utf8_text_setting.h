#pragma once

namespace pc {

// Whether DOS reads the host's files as UTF-8 text: every file opened for reading only then
// reads through a Utf8TextReader (utf8_text_reader.h). Off unless the host turns it on before
// the program runs; the program may ask, to say so.
void SetUtf8TextReading(bool on);
bool Utf8TextReading();

}  // namespace pc
