/*
 * Default versions of the virtual methods through which the file dialog gets its controls and
 * messages, so a derived class overrides only what it replaces.
 */
#include "platform/dialogs/tfiledialogparts.h"

#include "platform/controls/tbutton.h"
#include "platform/controls/thistory.h"
#include "platform/dialogs/message_box.h"

TButton* TFileDialogParts::MakeButton(const TRect& bounds, std::string_view title, uint16_t command,
                                      uint8_t flags) const {
  return new TButton(bounds, title, command, flags);
}

THistory* TFileDialogParts::MakeHistory(const TRect& bounds, TInputLine* link,
                                        uint8_t historyId) const {
  return new THistory(bounds, link, historyId);
}

uint16_t TFileDialogParts::ShowMessage(std::string_view text, uint16_t options) const {
  return MessageBox(text, nullptr, 0, options);
}

const TFileDialogParts& TFileDialogParts::Standard() {
  // Made on the first call and kept until the program ends, so dialogs can hold a reference to it.
  static const TFileDialogParts parts;
  return parts;
}
