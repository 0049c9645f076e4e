#pragma once

#include <string_view>

// True when `name` contains "*" or "?".
bool IsWild(std::string_view name);

// Matches a file name against a wildcard the way a directory search does: "?" stands for one
// character, "*" for any run of characters. A pattern that ends in ".*" also matches the names
// its first part matches without any extension, so "*.*" matches every name, a name without a
// dot included.
bool MatchWildcard(std::string_view pattern, std::string_view name);
