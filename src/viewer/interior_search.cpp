#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "look/str_collection.h"
#include "platform/views/tscrollbar.h"
#include "viewer/find_options.h"
#include "viewer/goto_rec.h"
#include "viewer/line_indicator.h"
#include "viewer/viewer_dialog.h"
#include "viewer/viewer_interior.h"

namespace {

void PutText(FindRec& record, std::string_view text) {
  record.TextLength = static_cast<uint8_t>(std::min(text.size(), MaxFindLength));
  std::memcpy(record.Text, text.data(), record.TextLength);
}

}  // namespace

void TViewerInterior::FindText() {
  FindRec record;
  PutText(record, FindStr);
  record.Options = FindOptions;
  if (ViewerDialog(vkFind, &record) == cmCancel) return;
  const std::string text(record.Text, std::min<std::size_t>(record.TextLength, MaxFindLength));
  if (text != FindStr || record.Options != FindOptions) LastFoundLine = -1;
  FindStr = text;
  FindOptions = record.Options;
  SearchFrom(SearchStart());
}

void TViewerInterior::SearchAgain() {
  if (Lines->Count == 0) return;
  SearchFrom(SearchStart());
}

// A match on the last page cannot become the top line: the scroll bar stops the top line at the
// last page's first line. Going on from the top line there would find the same match for ever,
// so the search goes on below the match while it is still shown; once the user has scrolled it
// out of the window, the search starts below the top line again.
int TViewerInterior::SearchStart() const {
  const bool lastFoundShown = LastFoundLine >= Delta.y && LastFoundLine < Delta.y + Size.y;
  return (lastFoundShown ? LastFoundLine : Delta.y) + 1;
}

void TViewerInterior::SearchFrom(int first) {
  for (int index = first; index < Lines->Count; ++index) {
    const std::string_view line = StrView(static_cast<PString>(Lines->At(index)));
    if (MatchLine(FindStr, line, FindOptions)) {
      LastFoundLine = index;
      ScrollTo(0, index);
      return;
    }
  }
  ViewerDialog(vkNotFound);
}

void TViewerInterior::GotoLine() {
  if (Lines->Count == 0) return;
  GotoRec record;
  const std::string shown = std::to_string(LastGotoLine);
  record.Length = static_cast<uint8_t>(shown.size());
  std::memcpy(record.Digits, shown.data(), shown.size());
  if (ViewerDialog(vkGotoLine, &record) == cmCancel) return;

  // The validator lets through an optional plus sign and the digits of 0 to 65535.
  std::string_view text(record.Digits, std::min<std::size_t>(record.Length, MaxGotoDigits));
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  unsigned number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number > 0xFFFF) {
    return;
  }
  LastGotoLine = static_cast<uint16_t>(number);
  // Line N counted from 1 becomes the top line; the scroll bar keeps the top line between the
  // first line and the start of the last page, for every number up to 65535.
  ScrollTo(0, static_cast<int>(LastGotoLine) - 1);
  if (Indicator != nullptr) Indicator->SetLocation(Delta);
}
