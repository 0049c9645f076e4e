/*
 * Captures the text screen, cursor and video mode at start-up and writes them back on request.
 * SaveScreen must run before RestoreScreen, which relies on the mode, cursor and cells it
 * recorded. The cell copy is optional: without it, the mode and cursor are still restored.
 */
#include "screen/saved_screen.h"

#include "machine/pc.h"
#include "platform/base/memory.h"
#include "platform/services/video.h"
#include "platform/views/program_globals.h"
#include "screen/video_mode.h"

uint8_t* SavedScreen = nullptr;
uint16_t SavedScreenSize = 0;
uint16_t SavedScreenSeg = 0;
uint8_t SavedColumns = 0;
uint8_t SavedRows = 0;
uint16_t SavedCursorPos = 0;

namespace {

constexpr uint8_t kVideoBios = 0x10;

void ReleaseSavedScreen() {
  if (SavedScreen != nullptr && SavedScreenSize != 0) MemFree(SavedScreen, SavedScreenSize);
  SavedScreen = nullptr;
  // A zero size here is what marks a mode that is not savable, since SaveScreen then never sets
  // it.
  SavedScreenSize = 0;
}

void ReadCursor() {
  pc::Registers regs;
  regs.set_ah(0x03);
  regs.set_bh(0);
  pc::Intr(kVideoBios, regs);
  CursorLines = regs.cx;
  SavedCursorPos = regs.dx;
}

void RestoreCursor() {
  pc::Registers shape;
  shape.set_ah(0x01);
  shape.cx = CursorLines;
  pc::Intr(kVideoBios, shape);
  pc::Registers position;
  position.set_ah(0x02);
  position.set_bh(0);
  position.dx = SavedCursorPos;
  pc::Intr(kVideoBios, position);
}

void CopyScreenCells() {
  pc::PeekBlock({SavedScreenSeg, 0}, std::span(SavedScreen, SavedScreenSize));
}

void PutScreenCellsBack() {
  for (uint16_t offset = 0; offset + 1 < SavedScreenSize; offset += 2) {
    // Character in the low byte, attribute in the high byte, as text memory holds them.
    const auto cell = static_cast<uint16_t>(SavedScreen[offset] | (SavedScreen[offset + 1] << 8));
    pc::Poke16({SavedScreenSeg, offset}, cell);
  }
}

}  // namespace

void SetBlinking(bool on) {
  pc::Registers regs;
  regs.ax = 0x1003;
  regs.set_bl(on ? 1 : 0);
  pc::Intr(kVideoBios, regs);
}

void SaveScreen() {
  ReleaseSavedScreen();
  StartupMode = CurrentVideoMode();
  ReadCursor();
  SavedColumns = static_cast<uint8_t>(pc::Peek16(pc::bda::kColumns) & 0xFF);
  SavedRows = static_cast<uint8_t>(pc::Peek8(pc::bda::kRowsMinusOne) + 1);

  const auto mode = static_cast<uint8_t>(StartupMode & 0xFF);
  if (IsSavableMode(mode)) {
    SavedScreenSeg = TextSegmentOfMode(mode);
    // Two bytes a cell: 25 rows of 80 columns take 4000 bytes.
    SavedScreenSize = static_cast<uint16_t>(SavedRows * SavedColumns * 2);
  }
  // With too little heap the pointer stays null while the size stays set, so readers must test
  // both.
  if (SavedScreenSize != 0 && MaxAvail() >= SavedScreenSize) {
    SavedScreen = static_cast<uint8_t*>(MemAlloc(SavedScreenSize));
    if (SavedScreen != nullptr) CopyScreenCells();
  }
}

void RestoreScreen() {
  const uint16_t screen_mode = ScreenMode;
  if (CurrentVideoMode() != StartupMode) {
    WaitRetraceEnd();
    SetVideoMode(StartupMode);
    WaitRetraceEnd();
  }
  // Cursor and cells follow the mode switch, because setting a mode resets the cursor and clears
  // the screen.
  RestoreCursor();
  if (SavedScreenSize != 0 && SavedScreen != nullptr) PutScreenCellsBack();
  ScreenMode = screen_mode;
  SetBlinking(true);
}
