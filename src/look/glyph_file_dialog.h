#pragma once

#include <cstdint>
#include <string_view>

#include "look/glyph_dialog.h"
#include "platform/dialogs/tfiledialog.h"
#include "platform/dialogs/tfiledialogparts.h"

// The parts the program's file dialog is built of: its own buttons and history icon, and its
// own message box for the dialog's messages.
class TGlyphFileDialogParts : public TFileDialogParts {
 public:
  TButton* MakeButton(const TRect& bounds, std::string_view title, uint16_t command,
                      uint8_t flags) const override;
  THistory* MakeHistory(const TRect& bounds, TInputLine* link, uint8_t historyId) const override;
  uint16_t ShowMessage(std::string_view text, uint16_t options) const override;

  static const TGlyphFileDialogParts& Instance();
};

// The framework's file dialog, unchanged in behaviour, in the program's look: a TGlyphDialog
// (explode, system menu, glyph frame) with the program's buttons, history icon and messages.
class TGlyphFileDialog : public TFileDialogOf<TGlyphDialog> {
 public:
  TGlyphFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                   uint16_t options, uint8_t historyId)
      : TFileDialogOf<TGlyphDialog>(wildCard, title, inputName, options, historyId,
                                    TGlyphFileDialogParts::Instance()) {}
};
