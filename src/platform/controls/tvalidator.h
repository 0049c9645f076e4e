#pragma once

#include <cstdint>
#include <string>

// Validator states (TValidator::Status).
inline constexpr uint16_t vsOk = 0;
inline constexpr uint16_t vsSyntax = 1;

// Checks what an input line holds: IsValidInput while it is typed (it may refuse a change),
// IsValid for the whole text when the dialog is to be closed; Validate reports a refusal with
// Error.
class TValidator {
 public:
  TValidator() = default;
  virtual ~TValidator() = default;
  TValidator(const TValidator&) = delete;
  TValidator& operator=(const TValidator&) = delete;

  virtual void Error() {}
  virtual bool IsValidInput(std::string& text, bool suppressFill);
  virtual bool IsValid(const std::string& text);
  bool Validate(const std::string& text);

  uint16_t Status = vsOk;
  uint16_t Options = 0;
};
