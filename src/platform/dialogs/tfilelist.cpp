#include "platform/dialogs/tfilelist.h"

#include <algorithm>

#include "platform/dialogs/file_directory.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/tfiledialogparts.h"
#include "platform/views/tgroup.h"

int TFileList::MaxEntries = MaxCollectionSize;

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar, const TFileDialogParts& parts)
    : TSortedListBox(bounds, 2, scrollBar), parts_(parts) {}

std::string TFileList::GetText(int item, int maxLen) {
  if (List == nullptr || item < 0 || item >= List->Count || maxLen <= 0) return std::string();
  const TSearchRec* rec = Files()->Entry(item);
  std::string text = rec->Name;
  if (rec->IsDirectory()) text += '/';
  // A cut name ends in a mark, so that two long names that differ only further on do not look
  // the same.
  if (static_cast<int>(text.size()) > maxLen) {
    text.resize(static_cast<std::size_t>(maxLen - 1));
    text += kCutMark;
  }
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

bool TFileList::ReadDirectory(std::string_view directory, std::string_view wildCard) {
  TDirectoryListing listing = ReadDirectoryEntries(directory, wildCard);
  if (!listing.Readable) return false;
  auto* files =
      new TFileCollection(std::min(static_cast<int>(listing.Entries.size()), MaxEntries) + 1, 16);
  bool tooMany = KeepSorted(*files, std::move(listing.Entries));
  if (tooMany) parts_.ShowMessage("Too many files.", mfWarning | mfOKButton);
  NewList(files);
  if (Range == 0) FocusBroadcast(-1);
  return true;
}

// Sorts the entries first and keeps the first files in that order, and the directories with
// "..", so that the list always has a way up; true when some entries were left out.
bool TFileList::KeepSorted(TFileCollection& files, std::vector<TSearchRec> entries) {
  std::sort(entries.begin(), entries.end(),
            [&files](TSearchRec& a, TSearchRec& b) { return files.Compare(&a, &b) < 0; });
  auto firstDirectory = std::find_if(entries.begin(), entries.end(),
                                     [](const TSearchRec& rec) { return rec.IsDirectory(); });
  int fileCount = static_cast<int>(firstDirectory - entries.begin());
  int directories = static_cast<int>(entries.end() - firstDirectory);
  int parent = directories > 0 && entries.back().Name == ".." ? 1 : 0;  // ".." sorts last
  int limit = std::max(MaxEntries, 1);
  int keptFiles = std::clamp(limit - directories, 0, fileCount);
  int keptDirectories = std::min(directories - parent, limit - keptFiles - parent);
  auto keep = [&files](TSearchRec& rec) {
    files.AtInsert(files.Count, new TSearchRec(std::move(rec)));
  };
  std::for_each(entries.begin(), entries.begin() + keptFiles, keep);
  std::for_each(firstDirectory, firstDirectory + keptDirectories, keep);
  if (parent != 0) keep(entries.back());
  return files.Count < static_cast<int>(entries.size());
}
