#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/trect.h"

class TButton;
class THistory;
class TInputLine;

// What the file dialog builds its buttons and history icon with and shows its messages
// through. A program with its own controls derives from it and hands its parts to the dialog;
// the parts object has to live as long as the dialogs that use it.
class TFileDialogParts {
 public:
  virtual ~TFileDialogParts() = default;

  virtual TButton* MakeButton(const TRect& bounds, std::string_view title, uint16_t command,
                              uint8_t flags) const;
  virtual THistory* MakeHistory(const TRect& bounds, TInputLine* link, uint8_t historyId) const;
  // Shows `text` with the message box options `options`; gives the command that ended it.
  virtual uint16_t ShowMessage(std::string_view text, uint16_t options) const;

  // The framework's own button, history icon and message box.
  static const TFileDialogParts& Standard();
};
