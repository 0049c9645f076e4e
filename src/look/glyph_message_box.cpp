/*
 * Builds a message box as a modal dialog, runs it and hands back the command that ended it. The
 * low three option bits choose title, frame and colours; others choose the buttons and the group
 * that runs the box. GlyphMessageBox works out a centred rectangle for GlyphMessageBoxRect, which
 * fills, runs and deletes the dialog. Both pick the host from the same options, so the rectangle
 * is in that group's coordinates.
 */
#include "look/glyph_message_box.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "look/glyph_button.h"
#include "look/glyph_dialog.h"
#include "look/window_flags.h"
#include "look/wrap_text.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "platform/views/tprogram.h"

namespace {

constexpr uint16_t kKindMask = 0x0007;
// Indexed by the kind, so the order must follow the mf values, with mfPlain (4) last; the array's
// size is also the limit Kind checks against.
constexpr std::array<std::string_view, 5> kTitles = {"Warning", "Error", "Information", "Confirm",
                                                     ""};

// Warnings and errors take the dialog palette of application entries 128 to 159.
constexpr int kAlarmPalette = 3;

struct ButtonKind {
  uint16_t option;
  std::string_view title;
  uint16_t command;
};
// The table's order is the order of insertion and of the row from left to right, whatever the
// values of the option bits.
constexpr std::array<ButtonKind, 4> kButtons = {{{mfYesButton, "~Y~es", cmYes},
                                                 {mfNoButton, "~N~o", cmNo},
                                                 {mfOKButton, "O~K", cmOK},
                                                 {mfCancelButton, "Cancel", cmCancel}}};
constexpr int kButtonWidth = 10;
constexpr int kButtonHeight = 2;
constexpr int kButtonGap = 2;

constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;

TGroup* HostGroup(uint16_t options) {
  if ((options & mfInsertInApp) != 0) return Application;
  return Desktop;
}

uint16_t Kind(uint16_t options) {
  const uint16_t kind = options & kKindMask;
  if (kind >= kTitles.size()) {
    throw std::invalid_argument("message box kind " + std::to_string(kind) + " does not exist");
  }
  return kind;
}

void SetLook(TGlyphDialog& dialog, uint16_t kind) {
  if (kind == mfPlain) {
    dialog.Flags = static_cast<uint8_t>((dialog.Flags | wfPlainFrame) & ~wfClose);
  }
  if (kind == mfWarning || kind == mfError) dialog.Palette = kAlarmPalette;
  // "Move" in the system menu drags the box at once, without the hint window.
  dialog.Flags &= static_cast<uint8_t>(~wfMoveHint);
}

// One centred row of buttons, their tops on the third row from the bottom.
void InsertButtons(TGlyphDialog& dialog, uint16_t options) {
  std::vector<TGlyphButton*> buttons;
  // Starts one gap short because the last button needs none after it: two buttons give -2 + 12 +
  // 12 = 22, and in a box 40 wide the row starts at column (40 - 22) / 2 = 9.
  int x = -kButtonGap;
  for (const ButtonKind& kind : kButtons) {
    if ((options & kind.option) == 0) continue;
    auto* button = new TGlyphButton(TRect(0, 0, kButtonWidth, kButtonHeight), kind.title,
                                    kind.command, bfNormal);
    x += button->Size.x + kButtonGap;
    buttons.push_back(button);
  }
  x = (dialog.Size.x - x) / 2;
  for (TGlyphButton* button : buttons) {
    dialog.Insert(button);
    button->MoveTo(x, dialog.Size.y - 3);
    x += button->Size.x + kButtonGap;
  }
}

}  // namespace

uint16_t GlyphMessageBoxRect(const TRect& bounds, std::string_view msg, const TFormatParam* params,
                             int count, uint16_t options, std::string_view literal) {
  // Checked before the dialog is allocated, so a refused kind leaves nothing to release.
  const uint16_t kind = Kind(options);
  auto* dialog = new TGlyphDialog(bounds, kTitles[kind]);
  SetLook(*dialog, kind);
  // In a 40 by 9 box this covers columns 3 to 37 and rows 2 to 5, ending just above the buttons on
  // rows 6 and 7.
  TRect text(3, 2, dialog->Size.x - 2, dialog->Size.y - 3);
  dialog->Insert(new TWrapText(text, FormatStr(msg, params, count), literal));
  InsertButtons(*dialog, options);
  dialog->SelectNext(false);
  Desktop->SetState(sfActive, false);
  const uint16_t result = HostGroup(options)->ExecView(dialog);
  Desktop->SetState(sfActive, true);
  delete dialog;
  return result;
}

uint16_t GlyphMessageBox(std::string_view msg, const TFormatParam* params, int count,
                         uint16_t options, std::string_view literal) {
  const TGroup* host = HostGroup(options);
  TRect r(0, 0, kBoxWidth, kBoxHeight);
  r.Move((host->Size.x - kBoxWidth) / 2, (host->Size.y - kBoxHeight) / 2);
  return GlyphMessageBoxRect(r, msg, params, count, options, literal);
}
