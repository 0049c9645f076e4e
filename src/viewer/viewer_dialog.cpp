/*
 * Gives the viewer one way to show its messages and dialogs by kind number. ViewerDialog runs the
 * two dialogs through the application, with the caller's record as their data, and looks up the
 * other kinds in a table of message texts. Both paths return the closing command, which callers
 * such as FindText compare with cmCancel.
 */
#include "viewer/viewer_dialog.h"

#include <string_view>

#include "look/glyph_dialog.h"
#include "look/glyph_message_box.h"
#include "platform/views/tprogram.h"
#include "viewer/navigation_dialogs.h"

namespace {

struct ViewerMessage {
  int kind;
  std::string_view text;
  uint16_t options;
};

// In the texts CR starts a line and the part between tildes is highlighted.
constexpr ViewerMessage kMessages[] = {
    {vkFileTooBig, "File too big,\rwill be ~truncated~.", mfInformation | mfOKButton},
    {vkNotFound, "Search string not found.", mfError | mfOKButton},
    {vkNoMemory, "Not enough memory for this operation.", mfError | mfOKButton},
    {vkGotoHelp,
     "Type a line number, 0 to 65535.\r~Enter~ shows that line at the top,\r~Esc~ leaves the "
     "view as it is.",
     mfInformation | mfOKButton},
};

}  // namespace

uint16_t ViewerDialog(int kind, void* info) {
  switch (kind) {
    case vkGotoLine:
      return Application->ExecuteDialog(CreateGotoDialog(), info);
    case vkFind:
      return Application->ExecuteDialog(CreateFindDialog(), info);
    default:
      break;
  }
  for (const ViewerMessage& message : kMessages) {
    // The lookup goes by the kind field, not by position, so the table's order is free and the
    // numbers may have gaps.
    if (message.kind == kind) return GlyphMessageBox(message.text, nullptr, 0, message.options);
  }
  // A kind that is neither a dialog nor in the table shows nothing and looks to the caller like a
  // cancelled dialog.
  return cmCancel;
}

void ShowAbout() {
  GlyphMessageBox("File Viewer -\r\r\x03Program made by ~Tarnwick~.", nullptr, 0,
                  mfInformation | mfOKButton);
}
