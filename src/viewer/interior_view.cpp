/*
 * Shows the loaded lines and turns keys and commands into movement through them. HandleEvent has
 * TranslateKey rewrite certain keys as command events, offers the event to the scroller, and acts
 * on a command that is still there, so both sources share one switch. Delta, the scroll offset,
 * ties the parts together: Draw takes its rows and columns from it, and ScrollDraw hands it to the
 * indicator.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "look/str_collection.h"
#include "platform/base/tdrawbuffer.h"
#include "platform/views/tscrollbar.h"
#include "screen/post_event.h"
#include "viewer/line_indicator.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_interior.h"
#include "viewer/viewer_keys.h"

namespace {

// The second key of a Ctrl+Q pair: its character, upper-cased, names the command; 0 when it
// names none.
uint16_t CtrlQCommand(uint8_t character) {
  // Letters in CtrlQPairs must be capitals to be found: 'f' (66h) is looked up as 'F' (46h).
  if (character >= 'a' && character <= 'z') character = static_cast<uint8_t>(character - 'a' + 'A');
  for (const CharCommand& pair : CtrlQPairs) {
    if (static_cast<uint8_t>(pair.Character) == character) return pair.Command;
  }
  return 0;
}

void MakeCommand(TEvent& event, uint16_t command) {
  event.What = evCommand;
  event.Message.Command = command;
  event.Message.InfoPtr = nullptr;
}

const TCommandSet kSearchCommands{cmGotoLine, cmFindText, cmFindNext};

}  // namespace

// The rows are made in a draw buffer each and gathered into blocks of several, so that one write
// takes a block up through the window and the desktop.
void TViewerInterior::Draw() {
  if (Lines == nullptr || Lines->Count == 0) {
    TView::Draw();
    return;
  }
  const auto color = static_cast<uint8_t>(GetColor(1));
  const int width = std::min(Size.x, TDrawBuffer::kCells);
  if (width <= 0) return;
  constexpr int kBlockCells = 32 * TDrawBuffer::kCells;
  std::array<uint16_t, kBlockCells> block;
  // The width is between 1 and kCells here, so a block holds at least 32 rows, and 64 at half of
  // kCells; a width of 0 would divide by zero.
  const int block_rows = kBlockCells / width;
  TDrawBuffer buffer;
  for (int first = 0; first < Size.y; first += block_rows) {
    const int rows = std::min(block_rows, Size.y - first);
    for (int row = 0; row < rows; ++row) {
      DrawRow(Delta.y + first + row, color, buffer);
      std::copy_n(buffer.data, width, block.data() + row * width);
    }
    WriteBuf(0, first, width, rows, block.data());
  }
}

// Line `index`'s characters from the left offset on, then blanks to the right edge.
void TViewerInterior::DrawRow(int index, uint8_t color, TDrawBuffer& buffer) const {
  std::string_view text;
  if (index < Lines->Count) text = StrView(static_cast<PString>(Lines->At(index)));
  // The start is held to the text's end, since substr throws beyond it: a 10-character line at
  // offset 15 gives an empty view and so a blank row.
  const std::string_view shown =
      text.substr(std::min(text.size(), static_cast<std::size_t>(Delta.x)));
  buffer.MoveStr(0, shown, color);
  buffer.MoveChar(static_cast<int>(shown.size()), ' ', color,
                  Size.x - static_cast<int>(shown.size()));
}

void TViewerInterior::ScrollDraw() {
  TScroller::ScrollDraw();
  if (Indicator != nullptr) Indicator->SetLocation(Delta);
}

void TViewerInterior::SetState(uint16_t state, bool enable) {
  TScroller::SetState(state, enable);
  if (state != sfActive) return;
  if (enable) {
    EnableCommands(kSearchCommands);
  } else {
    DisableCommands(kSearchCommands);
  }
}

void TViewerInterior::TranslateKey(TEvent& event) {
  if (event.What != evKeyDown) return;
  const uint8_t character = event.KeyDown.CharCode();
  if (character == CtrlLChar) {
    MakeCommand(event, cmFindNext);
  } else if (character == CtrlQChar) {
    TEvent second;
    KeyEvent(second);
    const uint16_t command = CtrlQCommand(second.KeyDown.CharCode());
    if (command != 0) {
      MakeCommand(event, command);
    } else {
      // An unknown pair is dropped whole: its second key was already fetched and is not passed on.
      ClearEvent(event);
    }
  }
}

void TViewerInterior::HandleEvent(TEvent& event) {
  TranslateKey(event);
  TScroller::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmFileBottom:
      ScrollTo(0, Limit.y);
      break;
    case cmScrollRightEnd:
      // The End key goes into the pending slot and takes effect at a later fetch, not within this
      // call.
      PostEvent(evKeyDown, kbEnd, nullptr);
      break;
    case cmFileTop:
      ScrollTo(0, 0);
      break;
    case cmScrollLeftEnd:
      ScrollTo(0, Delta.y);
      break;
    case cmGotoLine:
      GotoLine();
      break;
    case cmFindText:
      FindText();
      break;
    case cmFindNext:
      SearchAgain();
      break;
    default:
      return;
  }
  ClearEvent(event);
}
