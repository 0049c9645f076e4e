/*
 * The base checks accept any text; Validate calls Error when an override of IsValid refuses.
 */
#include "platform/controls/tvalidator.h"

bool TValidator::IsValidInput(std::string&, bool) {
  return true;
}

bool TValidator::IsValid(const std::string&) {
  return true;
}

bool TValidator::Validate(const std::string& text) {
  if (IsValid(text)) return true;
  Error();
  return false;
}
