/*
 * Turns an environment value into a yes or no by its exact text.
 */
#include "host/invocation/utf8_reading_choice.h"

#include <string_view>

namespace host {

bool AsksForUtf8Text(const char* value) {
  // Null is ruled out first, since a string_view cannot be built from it; "00" and "no" still ask.
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace host
