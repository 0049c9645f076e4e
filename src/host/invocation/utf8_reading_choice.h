#pragma once

namespace host {

// The environment variable that asks for files to be read as UTF-8 text.
inline constexpr const char* kUtf8TextVariable = "VIEWER_UTF8";

// Whether the variable's value (null when it is unset) asks for it: any value but an empty one
// and "0". Off by default, so that every byte of a file is its code page 437 character.
bool AsksForUtf8Text(const char* value);

}  // namespace host
