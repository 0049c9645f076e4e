#include "platform/dialogs/tfilelist.h"

#include "platform/dialogs/file_directory.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/tfiledialogparts.h"
#include "platform/views/tgroup.h"

int TFileList::MaxEntries = MaxCollectionSize;

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar, const TFileDialogParts& parts)
    : TSortedListBox(bounds, 2, scrollBar), parts_(parts) {}

std::string TFileList::GetText(int item, int maxLen) {
  if (List == nullptr || item < 0 || item >= List->Count) return std::string();
  const TSearchRec* rec = Files()->Entry(item);
  std::string text = rec->Name;
  if (rec->IsDirectory()) text += '/';
  if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
  return text;
}

void TFileList::FocusBroadcast(int item) {
  void* rec = (List != nullptr && item >= 0 && item < List->Count) ? List->At(item) : &noEntry_;
  Message(Owner, evBroadcast, cmFileFocused, rec);
}

void TFileList::FocusItem(int item) {
  TSortedListBox::FocusItem(item);
  FocusBroadcast(item);
}

// The input line shows the focused entry whenever the list has the focus, from the moment it
// gets it: a default button pressed at once then chooses that entry.
void TFileList::SetState(uint16_t state, bool enable) {
  TSortedListBox::SetState(state, enable);
  if ((state & sfFocused) != 0 && enable && Range > 0) FocusBroadcast(Focused);
}

void TFileList::SelectItem(int item) {
  if (List != nullptr && item >= 0 && item < List->Count) {
    Message(Owner, evBroadcast, cmFileDoubleClicked, List->At(item));
  }
}

void* TFileList::GetKey(std::string_view typed) {
  key_.Name = std::string(typed);
  key_.Attr = 0;
  bool fileHasPrefix = false;
  for (int i = 0; List != nullptr && i < List->Count && !fileHasPrefix; ++i) {
    const TSearchRec* rec = Files()->Entry(i);
    fileHasPrefix = !rec->IsDirectory() && rec->Name.starts_with(typed);
  }
  if (!fileHasPrefix) key_.Attr = faDirectory;
  return &key_;
}

void TFileList::ReadDirectory(std::string_view directory, std::string_view wildCard) {
  TDirectoryListing listing = ReadDirectoryEntries(directory, wildCard, MaxEntries);
  auto* files = new TFileCollection(static_cast<int>(listing.Entries.size()) + 1, 16);
  for (TSearchRec& rec : listing.Entries) files->Insert(new TSearchRec(std::move(rec)));
  if (listing.TooMany) parts_.ShowMessage("Too many files.", mfWarning | mfOKButton);
  NewList(files);
  if (Range == 0) FocusBroadcast(-1);
}
