#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/tevent.h"

class TFileDialogParts;
class TFileInfoPane;
class TFileInputLine;
class TFileList;
class TGroup;

// File dialog options.
inline constexpr uint16_t fdOkButton = 0x0001;       // "O~K~" (cmFileOpen), the default
inline constexpr uint16_t fdOpenButton = 0x0002;     // "~O~pen" (cmFileOpen)
inline constexpr uint16_t fdReplaceButton = 0x0004;  // "~R~eplace" (cmFileReplace)
inline constexpr uint16_t fdClearButton = 0x0008;    // "~C~lear" (cmFileClear)
inline constexpr uint16_t fdHelpButton = 0x0010;     // "Help" (cmHelp)
inline constexpr uint16_t fdNoLoadDir = 0x0100;      // the list is not read at construction

// Commands of the file dialog's buttons, and the check that SetData asks for.
inline constexpr uint16_t cmFileOpen = 1001;
inline constexpr uint16_t cmFileReplace = 1002;
inline constexpr uint16_t cmFileClear = 1003;
inline constexpr uint16_t cmFileInit = 1004;

// The longest full path the dialog takes; its data record is a length byte and this many
// characters.
inline constexpr int FileNameLength = 255;

// The file dialog's controls and its behaviour, apart from the dialog class it lives in: it
// inserts the controls into the dialog, decides whether the dialog may end (a wildcard or a
// directory typed changes the list instead, a bad name is reported), and moves the chosen full
// path in and out of the data record.
class TFileDialogCore {
 public:
  TFileDialogCore(TGroup& dialog, std::string_view wildCard, std::string_view inputName,
                  uint16_t options, uint8_t historyId, const TFileDialogParts& parts);

  // The dialog's part of Valid, asked after the dialog's own checks passed.
  bool Valid(uint16_t command);
  // The dialog's part of HandleEvent, after the dialog's own handling.
  void HandleEvent(TGroup& dialog, TEvent& event);
  uint16_t DataSize() const { return FileNameLength + 1; }
  void GetData(void* rec) const;
  void SetData(void* rec);

  // The input line's text as a full path in Directory: a name the list gave as it is, typed
  // text without blanks at its ends unless a name with them exists.
  std::string GetFileName() const;
  // Reads Directory with WildCard into the list and shows it in the information pane; says
  // "Invalid drive or directory." and gives false when the directory cannot be read.
  bool ReadDirectory();

  std::string Directory;  // with a "/" at its end; empty when the current one could not be had
  std::string WildCard;
  // Not owned: subviews of the dialog, which frees them as such.
  TFileInputLine* FileName = nullptr;
  TFileList* FileList = nullptr;
  TFileInfoPane* InfoPane = nullptr;

 private:
  void InsertButtons(TGroup& dialog, uint16_t options);
  bool CheckDirectory(const std::string& directory);
  void Refuse(std::string_view message);
  bool ValidFileName(const std::string& path) const;
  bool AcceptFile(const std::string& path);  // reports a path that cannot be a file
  bool ListDirectory(const std::string& directory, const std::string& wildCard);
  void ChangeList(const std::string& directory, const std::string& wildCard, uint16_t command);

  const TFileDialogParts& parts_;
  std::string listed_;  // the directory and wildcard the list shows
};
