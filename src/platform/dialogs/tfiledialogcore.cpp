/*
 * Runs the file dialog's controls and decides when it may end. Button commands and double clicks
 * lead to EndModal, and Valid then judges the name line: GetFileName makes a full path of it, a
 * wildcard or directory goes to ChangeList and keeps the dialog open, and other text must pass
 * AcceptFile. Directory, WildCard and listed_ describe the last list read successfully;
 * ListDirectory updates them together, and later relative names are resolved against Directory.
 */
#include "platform/dialogs/tfiledialogcore.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/tbutton.h"
#include "platform/controls/thistory.h"
#include "platform/controls/tlabel.h"
#include "platform/dialogs/file_directory.h"
#include "platform/dialogs/file_path.h"
#include "platform/dialogs/file_wildcard.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/tfiledialogparts.h"
#include "platform/dialogs/tfileinfopane.h"
#include "platform/dialogs/tfileinputline.h"
#include "platform/dialogs/tfilelist.h"
#include "platform/views/tgroup.h"
#include "platform/views/tscrollbar.h"

namespace {

constexpr int kMaxNameLength = 255;  // the longest name of one directory entry on the host

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

TFileDialogCore::TFileDialogCore(TGroup& dialog, std::string_view wildCard,
                                 std::string_view inputName, uint16_t options, uint8_t historyId,
                                 const TFileDialogParts& parts)
    : Directory(CurrentDirectory().value_or("")), WildCard(wildCard), parts_(parts) {
  // The input line is made first because its label and the history icon are linked to it; the
  // scroll bar likewise comes before the list.
  FileName = new TFileInputLine(TRect(3, 3, 31, 4), FileNameLength);
  FileName->Data = LimitString(wildCard);
  FileName->WildCard = WildCard;
  dialog.Insert(FileName);
  dialog.Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
  dialog.Insert(parts_.MakeHistory(TRect(31, 3, 34, 4), FileName, historyId));
  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  dialog.Insert(bar);
  FileList = new TFileList(TRect(3, 6, 34, 14), bar, parts_);
  dialog.Insert(FileList);
  dialog.Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", FileList));
  InsertButtons(dialog, options);
  InfoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  dialog.Insert(InfoPane);
  dialog.SelectNext(false);
  // Set here as well as in ListDirectory, so that the pane has a path under fdNoLoadDir or when
  // the first reading fails.
  InfoPane->SetPath(Directory + WildCard);
  if ((options & fdNoLoadDir) == 0) ReadDirectory();
}

void TFileDialogCore::InsertButtons(TGroup& dialog, uint16_t options) {
  struct Choice {
    uint16_t option;
    std::string_view title;
    uint16_t command;
  };
  static constexpr Choice kChoices[] = {{fdOpenButton, "~O~pen", cmFileOpen},
                                        {fdOkButton, "O~K~", cmFileOpen},
                                        {fdReplaceButton, "~R~eplace", cmFileReplace},
                                        {fdClearButton, "~C~lear", cmFileClear}};
  TRect r(35, 3, 46, 5);
  // The first button added becomes the default and the later ones are normal, so with no button
  // options "Cancel" is the default. Each button sits three rows below the one before: 3, 6, 9.
  uint8_t flags = bfDefault;
  auto add = [&](std::string_view title, uint16_t command) {
    dialog.Insert(parts_.MakeButton(r, title, command, flags));
    flags = bfNormal;
    r.Move(0, 3);
  };
  for (const Choice& c : kChoices) {
    if ((options & c.option) != 0) add(c.title, c.command);
  }
  add("Cancel", cmCancel);
  if ((options & fdHelpButton) != 0) add("Help", cmHelp);
}

// The most exact reading wins. With "a.txt " typed in "/home/", the result is "/home/a.txt" unless
// "/home/a.txt " exists, blank included.
std::string TFileDialogCore::GetFileName() const {
  if (const TSearchRec* entry = FileName->ListedEntry()) return FullPath(entry->Name, Directory);
  std::string untrimmed = FullPath(FileName->Data, Directory);
  if (PathExists(untrimmed)) return untrimmed;
  return FullPath(Trimmed(FileName->Data), Directory);
}

void TFileDialogCore::GetData(void* rec) const {
  // The limit keeps the length within its single byte and the copy within the record of DataSize()
  // bytes. Longer paths are refused by ValidFileName when a file is accepted.
  std::string path = LimitString(GetFileName(), FileNameLength);
  auto* bytes = static_cast<uint8_t*>(rec);
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<uint8_t>(path.size());
  std::memcpy(bytes + 1, path.data(), path.size());
}

void TFileDialogCore::SetData(void* rec) {
  FileName->SetData(rec);
  // A name relative to a current directory the dialog could not have was reported already.
  if (Directory.empty() && !FileName->Data.starts_with('/')) return;
  if (!FileName->Data.empty() && IsWild(FileName->Data)) {
    // Called for its effect on the list, so the result is dropped. cmFileInit keeps ChangeList
    // from moving the focus to the list.
    Valid(cmFileInit);
    FileName->Select();
  }
}

bool TFileDialogCore::ReadDirectory() {
  return ListDirectory(Directory, WildCard);
}

// Where the current directory could not be had, Directory is empty and there is nothing to read.
bool TFileDialogCore::ListDirectory(const std::string& directory, const std::string& wildCard) {
  if (directory.empty() || !FileList->ReadDirectory(directory, wildCard)) {
    Refuse("Invalid drive or directory.");
    return false;
  }
  // Reached only after a successful reading, so a refused directory leaves the former values in
  // force. The arguments may be these very members, as when ReadDirectory calls; assigning a
  // string to itself is harmless.
  Directory = directory;
  WildCard = wildCard;
  listed_ = directory + wildCard;
  FileName->WildCard = wildCard;
  InfoPane->SetPath(listed_);
  return true;
}

void TFileDialogCore::ChangeList(const std::string& directory, const std::string& wildCard,
                                 uint16_t command) {
  // The record given to the dialog names what the list already shows: no second reading (nor a
  // second "Too many files.").
  if (command == cmFileInit && listed_ == directory + wildCard) return;
  // After a directory or wildcard was entered the user goes on in the list; after a refusal the
  // focus stays in the name line, where Refuse put it.
  if (ListDirectory(directory, wildCard) && command != cmFileInit) FileList->Select();
}

bool TFileDialogCore::CheckDirectory(const std::string& directory) {
  if (DirectoryExists(directory)) return true;
  Refuse("Invalid drive or directory.");
  return false;
}

// The text that was refused comes back selected in the name line, so that typing replaces it.
void TFileDialogCore::Refuse(std::string_view message) {
  parts_.ShowMessage(message, mfError | mfOKButton);
  FileName->Select();
  FileName->SelectAll(true);
}

// The file itself need not exist, only its directory: "/home/new.txt" passes when "/home/" is
// there. "/home/" fails for its empty name, and a relative path fails because its directory part
// names nothing.
bool TFileDialogCore::ValidFileName(const std::string& path) const {
  std::string directory, name;
  SplitPath(path, directory, name);
  return !name.empty() && static_cast<int>(name.size()) <= kMaxNameLength &&
         static_cast<int>(path.size()) <= FileNameLength && DirectoryExists(directory);
}

bool TFileDialogCore::Valid(uint16_t command) {
  if (command == cmValid || command == cmCancel || command == cmFileClear) return true;
  std::string path = GetFileName();
  // A name from the list is never a wildcard, whatever characters it holds.
  if (FileName->ListedEntry() == nullptr && IsWild(path)) {
    std::string directory, wildCard;
    SplitPath(path, directory, wildCard);
    if (CheckDirectory(directory)) ChangeList(WithSlash(directory), wildCard, command);
    return false;
  }
  if (DirectoryExists(path)) {
    // A directory alone keeps the wildcard in use.
    ChangeList(WithSlash(path), WildCard, command);
    return false;
  }
  return AcceptFile(path);
}

bool TFileDialogCore::AcceptFile(const std::string& path) {
  if (ValidFileName(path)) return true;
  Refuse("Invalid file name.");
  return false;
}

void TFileDialogCore::HandleEvent(TGroup& dialog, TEvent& event) {
  if (event.What == evCommand &&
      (event.Message.Command == cmFileOpen || event.Message.Command == cmFileReplace ||
       event.Message.Command == cmFileClear)) {
    dialog.EndModal(event.Message.Command);
    dialog.ClearEvent(event);
  } else if (event.What == evBroadcast && event.Message.Command == cmFileDoubleClicked) {
    // Queued as cmOK rather than ending the dialog here, so a double click takes the same way as
    // an OK command, through the dialog's own handling and its modal check.
    event.What = evCommand;
    event.Message.Command = cmOK;
    event.Message.InfoPtr = nullptr;
    dialog.PutEvent(event);
    dialog.ClearEvent(event);
  }
}
