/*
 * Supplies the palettes and the keyboard and command handling that make a window a dialog. Esc and
 * Enter are not acted on directly: they are queued again as a cmCancel command and a cmDefault
 * broadcast, and a closing command that arrives later ends the modal state.
 */
#include "platform/dialogs/tdialog.h"

// The three dialog colour sets, each 32 entries into the application palette.
namespace {

constexpr uint8_t kDialogEntries = 32;

// A length byte followed by consecutive indexes: a kFirst of 32 gives 32 to 63, and 64 gives 64 to
// 95.
template <uint8_t kFirst>
struct DialogPalette {
  uint8_t bytes[kDialogEntries + 1];
  constexpr DialogPalette() : bytes{} {
    bytes[0] = kDialogEntries;
    for (uint8_t i = 1; i <= kDialogEntries; ++i) bytes[i] = static_cast<uint8_t>(kFirst + i - 1);
  }
};

constexpr DialogPalette<32> kGray;
constexpr DialogPalette<64> kBlue;
constexpr DialogPalette<96> kCyan;

}  // namespace

const uint8_t* const CGrayDialog = kGray.bytes;
const uint8_t* const CBlueDialog = kBlue.bytes;
const uint8_t* const CCyanDialog = kCyan.bytes;

TDialog::TDialog(const TRect& bounds, std::string_view title) : TDialog(bounds, title, NewFrame) {}

TDialog::TDialog(const TRect& bounds, std::string_view title, FrameFactory initFrame)
    : TWindow(bounds, title, wnNoNumber, initFrame) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
}

TPalette TDialog::GetPalette() const {
  switch (Palette) {
    case dpBlueDialog:
      return TPalette(CBlueDialog);
    case dpCyanDialog:
      return TPalette(CCyanDialog);
    case dpGrayDialog:
      return TPalette(CGrayDialog);
    default:
      return {};
  }
}

void TDialog::HandleEvent(TEvent& event) {
  // The window goes first, so an event it clears matches nothing below.
  TWindow::HandleEvent(event);
  // Reuses the key's event for the new one. It has to be queued before it is cleared, or an empty
  // event would be queued.
  auto post = [&](uint16_t what, uint16_t command) {
    event.What = what;
    event.Message.Command = command;
    event.Message.InfoPtr = nullptr;
    PutEvent(event);
    ClearEvent(event);
  };
  if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbEsc) {
      post(evCommand, cmCancel);
    } else if (event.KeyDown.KeyCode == kbEnter) {
      post(evBroadcast, cmDefault);  // the default button answers
    }
  } else if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        if ((State & sfModal) != 0) {
          EndModal(event.Message.Command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

// Cancel skips the window's own checks, so they cannot keep the user in the dialog.
bool TDialog::Valid(uint16_t command) {
  return command == cmCancel || TWindow::Valid(command);
}
