/*
 * Builds a dialog from a formatted text and a row of buttons, runs it modally and returns the
 * command that ended it. MessageBox works out a centred rectangle and leaves the rest to
 * MessageBoxRect, which deletes the dialog once ExecView is back.
 */
#include "platform/dialogs/message_box.h"

#include <array>
#include <vector>

#include "platform/controls/tbutton.h"
#include "platform/controls/tstatictext.h"
#include "platform/dialogs/tdialog.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "platform/views/tprogram.h"

namespace {

constexpr std::array<std::string_view, 4> kTitles = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  uint16_t option;
  std::string_view title;
  uint16_t command;
};
constexpr std::array<ButtonKind, 4> kButtons = {{{mfYesButton, "~Y~es", cmYes},
                                                 {mfNoButton, "~N~o", cmNo},
                                                 {mfOKButton, "O~K~", cmOK},
                                                 {mfCancelButton, "Cancel", cmCancel}}};
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

// Null when there is neither a desktop nor an application, so both callers test the result.
TGroup* HostGroup(uint16_t options) {
  if ((options & mfInsertInApp) != 0 || Desktop == nullptr) return Application;
  return Desktop;
}

}  // namespace

uint16_t MessageBoxRect(const TRect& bounds, std::string_view msg, const TFormatParam* params,
                        int count, uint16_t options) {
  auto* dialog = new TDialog(bounds, kTitles[(options & 3)]);
  TRect text(3, 2, dialog->Size.x - 2, dialog->Size.y - 3);
  dialog->Insert(new TStaticText(text, FormatStr(msg, params, count)));
  std::vector<TButton*> buttons;
  // Starts one gap short because every button adds a gap behind itself: two buttons give -2 + 12 +
  // 12 = 22 columns, and in a dialog 40 wide the row begins at (40 - 22) / 2 = 9.
  int width = -kButtonGap;
  for (const ButtonKind& kind : kButtons) {
    if ((options & kind.option) == 0) continue;
    buttons.push_back(
        new TButton(TRect(0, 0, kButtonWidth, 2), kind.title, kind.command, bfNormal));
    width += kButtonWidth + kButtonGap;
  }
  int x = (dialog->Size.x - width) / 2;
  for (TButton* button : buttons) {
    dialog->Insert(button);
    button->MoveTo(x, dialog->Size.y - 3);
    x += button->Size.x + kButtonGap;
  }
  dialog->SelectNext(false);
  TGroup* host = HostGroup(options);
  // Without a host nothing can be shown, and the caller gets the answer of a cancelled box.
  uint16_t result = host != nullptr ? host->ExecView(dialog) : cmCancel;
  delete dialog;
  return result;
}

uint16_t MessageBox(std::string_view msg, const TFormatParam* params, int count, uint16_t options) {
  TGroup* host = HostGroup(options);
  TRect r(0, 0, 40, 9);
  if (host != nullptr) r.Move((host->Size.x - 40) / 2, (host->Size.y - 9) / 2);
  return MessageBoxRect(r, msg, params, count, options);
}
