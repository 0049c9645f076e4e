#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogs/tdialog.h"
#include "platform/dialogs/tfiledialogcore.h"
#include "platform/dialogs/tfiledialogparts.h"

// The file dialog over any dialog class DialogBase (constructed from bounds and a title): an
// input line for the name with its label and history icon, the list of the directory's entries
// with its scroll bar, the buttons the options ask for beside "Cancel", and the information
// pane. The buttons and the history icon come from `parts`, which also shows the messages.
// Typing a directory or a wildcard and pressing Enter changes the list; a file name, OK or a
// double click on a file ends the dialog. Its data record is the file name: a length byte and
// FileNameLength characters, the full path when it ends.
template <class DialogBase>
class TFileDialogOf : public DialogBase {
 public:
  TFileDialogOf(std::string_view wildCard, std::string_view title, std::string_view inputName,
                uint16_t options, uint8_t historyId,
                const TFileDialogParts& parts = TFileDialogParts::Standard())
      : DialogBase(TRect(15, 1, 64, 20), title),
        Core(*this, wildCard, inputName, options, historyId, parts) {
    this->Options |= ofCentered;
  }

  uint16_t DataSize() override { return Core.DataSize(); }
  void GetData(void* rec) override { Core.GetData(rec); }
  void SetData(void* rec) override { Core.SetData(rec); }
  void HandleEvent(TEvent& event) override {
    DialogBase::HandleEvent(event);
    Core.HandleEvent(*this, event);
  }
  bool Valid(uint16_t command) override {
    return DialogBase::Valid(command) && Core.Valid(command);
  }

  std::string GetFileName() const { return Core.GetFileName(); }

  TFileDialogCore Core;
};

// The file dialog built of the framework's own dialog, buttons, history icon and message box.
using TFileDialog = TFileDialogOf<TDialog>;
