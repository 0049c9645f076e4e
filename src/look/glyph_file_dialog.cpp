/*
 * Supplies the file dialog's buttons, history icon and messages from one shared parts object,
 * which each dialog hands to its base on construction.
 */
#include "look/glyph_file_dialog.h"

#include "look/glyph_button.h"
#include "look/glyph_history.h"
#include "look/glyph_message_box.h"

TButton* TGlyphFileDialogParts::MakeButton(const TRect& bounds, std::string_view title,
                                           uint16_t command, uint8_t flags) const {
  return new TGlyphButton(bounds, title, command, flags);
}

THistory* TGlyphFileDialogParts::MakeHistory(const TRect& bounds, TInputLine* link,
                                             uint8_t historyId) const {
  return new TGlyphHistory(bounds, link, historyId);
}

// The text is passed on as a format with no parameters, so it must arrive already filled in.
uint16_t TGlyphFileDialogParts::ShowMessage(std::string_view text, uint16_t options) const {
  return GlyphMessageBox(text, nullptr, 0, options);
}

const TGlyphFileDialogParts& TGlyphFileDialogParts::Instance() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // later dialogs.
  static const TGlyphFileDialogParts parts;
  return parts;
}
