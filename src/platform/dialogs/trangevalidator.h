#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/tvalidator.h"

// Accepts a decimal number from Min to Max: only digits and a sign (a minus sign only when Min
// is negative) can be typed; an empty text or a number out of range is refused with the error
// box "Value not in the range Min to Max".
class TRangeValidator : public TValidator {
 public:
  TRangeValidator(long min, long max);

  void Error() override;
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(const std::string& text) override;

  long Min;
  long Max;

 private:
  bool OnlyValidChars(std::string_view text) const;

  std::string validChars_;
};
