/*
 * Filters characters while a number is being typed, letting an empty text or a lone plus through,
 * and for the final check repeats that filter, then parses the text and compares it with the
 * bounds.
 */
#include "platform/dialogs/trangevalidator.h"

#include <charconv>

#include "platform/dialogs/message_box.h"

TRangeValidator::TRangeValidator(long min, long max)
    : Min(min), Max(max), validChars_(min < 0 ? "+-0123456789" : "+0123456789") {}

void TRangeValidator::Error() {
  TFormatParam params[2];
  params[0].Number = Min;
  params[1].Number = Max;
  MessageBox("Value not in the range %d to %d", params, 2, mfError | mfOKButton);
}

// Digits, and one sign in front of them.
bool TRangeValidator::OnlyValidChars(std::string_view text) const {
  if (text.find_first_not_of(validChars_) != std::string_view::npos) return false;
  // Searching from index 1 lets "-5" pass but not "5-" or "+-5".
  return text.find_first_of("+-", 1) == std::string_view::npos;
}

bool TRangeValidator::IsValidInput(std::string& text, bool) {
  return OnlyValidChars(text);
}

bool TRangeValidator::IsValid(const std::string& text) {
  if (!OnlyValidChars(text)) return false;
  std::string_view digits = text;
  // std::from_chars accepts no leading plus, so "+5" is parsed as "5".
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  long value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An empty text, a lone plus and a number too large for long all fail here.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  return value >= Min && value <= Max;
}
