#pragma once

#include <string>

#include "platform/controls/tinputline.h"
#include "platform/dialogs/tsearchrec.h"

// The file dialog's input line: while it is not selected it shows the entry the file list
// focuses, a directory as its name, "/" and the dialog's wildcard.
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int maxLen);

  void HandleEvent(TEvent& event) override;
  // The list's entry the line shows while its text is still the one the entry gave it; nil
  // once the text was edited, and before any entry came.
  const TSearchRec* ListedEntry() const;

  std::string WildCard;

 private:
  TSearchRec listed_;
  std::string listedText_;
};
