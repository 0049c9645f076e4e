#pragma once

#include <string>

#include "platform/dialogs/tsearchrec.h"
#include "platform/views/tview.h"

// Information pane colours, into the owner's palette.
extern const uint8_t CInfoPane[];

// Two rows below the file list: the directory with the wildcard, and the focused entry's
// name, size (or "Directory"), date and time.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetPath(std::string path);  // the directory with the wildcard

  TSearchRec Entry;

 private:
  std::string path_;
};

// "Mmm dd, yyyy" and "hh:mmp" (12-hour clock, "a" or "p") of a file time; blanks of the same
// widths for a time that could not be read.
std::string FormatFileDate(const TFileTime& time);
std::string FormatFileTime(const TFileTime& time);
