#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/tsortedlistbox.h"
#include "platform/dialogs/tfilecollection.h"

class TFileDialogParts;

// Broadcasts of the file dialog's views: an entry got the focus (InfoPtr the TSearchRec), an
// entry was chosen with a double click or Space.
inline constexpr uint16_t cmFileFocused = 102;
inline constexpr uint16_t cmFileDoubleClicked = 103;

// The entries of one directory in two columns, directories shown with a "/" at the end and a
// name too long for its column cut with a mark. Its
// scroll bar is the horizontal one below it. Typing a name's first characters focuses it
// (files first; a prefix no file has looks among the directories).
class TFileList : public TSortedListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar, const TFileDialogParts& parts);

  uint16_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(void*) override {}
  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void SelectItem(int item) override;
  void SetState(uint16_t state, bool enable) override;
  // Lists the entries of `directory` that `wildCard` lets through; warns with "Too many
  // files." when there are more than MaxEntries, and keeps the directories and the first
  // files in the list's order. False, and the list as it was, when the directory cannot be
  // read.
  bool ReadDirectory(std::string_view directory, std::string_view wildCard);
  TFileCollection* Files() const { return static_cast<TFileCollection*>(List); }

  static int MaxEntries;                    // the most entries a list holds
  static constexpr char kCutMark = '\xAF';  // "»": ends a name cut at the column's width

 protected:
  void* GetKey(std::string_view typed) override;

 private:
  void FocusBroadcast(int item);
  static bool KeepSorted(TFileCollection& files, std::vector<TSearchRec> entries);

  const TFileDialogParts& parts_;
  TSearchRec key_;
  TSearchRec noEntry_;
};
