/*
 * Builds the Find and Goto Line dialogs and returns them without running them. The controls that
 * carry data are inserted in the order their record expects, so FindRec and GotoRec have to change
 * together with the insertions here. The input line is selected last, so that typing goes there at
 * once.
 */
#include "viewer/navigation_dialogs.h"

#include "look/glyph_button.h"
#include "look/glyph_check_boxes.h"
#include "look/glyph_dialog.h"
#include "look/glyph_history.h"
#include "platform/controls/tinputline.h"
#include "platform/controls/tlabel.h"
#include "platform/dialogs/trangevalidator.h"
#include "viewer/find_options.h"
#include "viewer/goto_rec.h"
#include "viewer/viewer_dialog.h"

namespace {

// Zero passes too: GotoLine then asks for top line -1 and the scroll bar holds it at the first
// line. The upper bound is the most that LastGotoLine, a 16-bit word, can keep.
constexpr long kLowestLine = 0;
constexpr long kHighestLine = 65535;

// The Goto Line dialog answers its Help button with a short explanation and stays open.
class TGotoDialog : public TGlyphDialog {
 public:
  using TGlyphDialog::TGlyphDialog;

  void HandleEvent(TEvent& event) override {
    TGlyphDialog::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmHelp) {
      // Cleared before the help box opens, so that the command is spent here.
      ClearEvent(event);
      ViewerDialog(vkGotoHelp);
    }
  }
};

}  // namespace

TGlyphDialog* CreateFindDialog() {
  auto* dialog = new TGlyphDialog(TRect(0, 0, 50, 13), "Find");
  dialog->Options |= ofCentered;
  auto* text = new TInputLine(TRect(16, 3, 44, 4), static_cast<int>(MaxFindLength));
  dialog->Insert(text);
  dialog->Insert(new TLabel(TRect(2, 3, 15, 4), "~T~ext to find", text));
  dialog->Insert(new TGlyphHistory(TRect(44, 3, 47, 4), text, hlSearchText));
  // The items' order fixes their bits: the first is foCaseSensitive (1), the second foWholeWords
  // (2), so both ticked give 3 in FindRec's Options.
  dialog->Insert(new TGlyphCheckBoxes(
      TRect(3, 6, 47, 8), NewSItem("~C~ase sensitive", NewSItem("~W~hole words only"))));
  dialog->Insert(new TGlyphButton(TRect(14, 10, 24, 12), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TGlyphButton(TRect(26, 10, 36, 12), "Cancel", cmCancel, bfNormal));
  text->Select();
  return dialog;
}

TGlyphDialog* CreateGotoDialog() {
  auto* dialog = new TGotoDialog(TRect(20, 8, 60, 15), "Goto Line");
  dialog->Options |= ofCentered;
  auto* number = new TInputLine(TRect(26, 2, 34, 3), MaxGotoDigits,
                                new TRangeValidator(kLowestLine, kHighestLine));
  dialog->Insert(number);
  dialog->Insert(new TGlyphHistory(TRect(34, 2, 37, 3), number, hlLineNumber));
  dialog->Insert(new TLabel(TRect(3, 2, 25, 3), "Enter new line number", number));
  dialog->Insert(new TGlyphButton(TRect(3, 4, 13, 6), "O~K", cmOK, bfDefault));
  dialog->Insert(new TGlyphButton(TRect(15, 4, 25, 6), "Cancel", cmCancel, bfNormal));
  dialog->Insert(new TGlyphButton(TRect(27, 4, 37, 6), "Help", cmHelp, bfNormal));
  number->Select();
  return dialog;
}
