#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Names of BIOS key codes as the manual page writes them: "F3", "Alt+X", "Ctrl+PgUp", "Ctrl+C",
// "Alt" for a lone tap of Alt.

// The name of `keyCode`; empty for a key with no name here.
std::string KeyName(uint16_t keyCode);
// Every key code that KeyName names, in no particular order.
std::vector<uint16_t> NamedKeys();
