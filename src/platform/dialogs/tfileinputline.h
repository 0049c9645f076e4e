#pragma once

#include <string>

#include "platform/controls/tinputline.h"

// The file dialog's input line: while it is not selected it shows the entry the file list
// focuses, a directory as its name, "/" and the dialog's wildcard.
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int maxLen);

  void HandleEvent(TEvent& event) override;

  std::string WildCard;
};
