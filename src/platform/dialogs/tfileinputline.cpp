/*
 * Takes the entry from a cmFileFocused broadcast into the line while the line is not selected. It
 * keeps both the record and the text made from it, so comparing that text with Data later tells
 * whether the line was edited.
 */
#include "platform/dialogs/tfileinputline.h"

#include "platform/dialogs/tfilelist.h"

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
  EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  if (event.What != evBroadcast || event.Message.Command != cmFileFocused ||
      (State & sfSelected) != 0) {
    return;
  }
  const auto* rec = static_cast<const TSearchRec*>(event.Message.InfoPtr);
  if (rec == nullptr || rec->Name.empty()) return;
  std::string text = rec->IsDirectory() ? rec->Name + "/" + WildCard : rec->Name;
  if (static_cast<int>(text.size()) > MaxLen) text.resize(static_cast<std::size_t>(MaxLen));
  Data = text;
  listed_ = *rec;
  // Taken after the cut to MaxLen, so a shortened name still compares equal in ListedEntry.
  listedText_ = text;
  CurPos = FirstPos = SelStart = SelEnd = 0;
  DrawView();
}

const TSearchRec* TFileInputLine::ListedEntry() const {
  return !listed_.Name.empty() && Data == listedText_ ? &listed_ : nullptr;
}
