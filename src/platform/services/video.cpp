#include "platform/services/video.h"

#include <algorithm>

#include "machine/pc.h"
#include "platform/services/screen_globals.h"

namespace {

constexpr uint16_t kHiddenCursor = 0x2000;  // start line with bit 5: the CRTC shows no cursor
constexpr uint16_t kBlankCell = 0x0720;     // a blank, light grey on black
constexpr int kMaxColumns = 132;

pc::Registers Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers regs;
  regs.ax = ax;
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  pc::Intr(0x10, regs);
  return regs;
}

void TakeScreenGeometry() {
  UpdateScreenSize();
  const uint8_t mode = pc::Peek8(pc::bda::kVideoMode);
  ScreenBuffer = mode == (smMono & 0xFF) ? pc::FarPointer{0xB000, 0} : pc::FarPointer{0xB800, 0};
  // An EGA or VGA answers the font information call; more than 25 rows need one of them.
  HiResScreen = (Video(0x1130).dx & 0xFF) != 0;
}

}  // namespace

uint16_t CurrentVideoMode() {
  const uint8_t mode = Video(0x0F00).al();
  // Function 1130h gives the rows minus one in DL on an EGA or VGA and leaves DL alone
  // elsewhere; ES and BP, where it returns a font pointer, are not used.
  const uint8_t rows_minus_one = Video(0x1130, 0x0000, 0, 0).dl();
  return static_cast<uint16_t>(mode | (rows_minus_one >= 25 ? smFont8x8 : 0));
}

bool UpdateScreenSize() {
  int columns = pc::Peek16(pc::bda::kColumns);
  int rows = pc::Peek8(pc::bda::kRowsMinusOne) + 1;
  if (columns <= 0) columns = 80;
  if (rows <= 1) rows = 25;
  columns = std::min(columns, kMaxColumns);
  if (columns == ScreenWidth && rows == ScreenHeight) return false;
  ScreenWidth = columns;
  ScreenHeight = rows;
  return true;
}

void SetVideoMode(uint16_t mode) {
  Video(static_cast<uint16_t>(mode & 0xFF));
  // The 8-row ROM font gives 43 rows on an EGA and 50 on a VGA.
  if ((mode & smFont8x8) != 0) Video(0x1112, 0x0000);
  ScreenMode = mode;
  TakeScreenGeometry();
}

void InitVideo() {
  if (CurrentVideoMode() != ScreenMode) SetVideoMode(ScreenMode);
  TakeScreenGeometry();
  CursorLines = GetCursorShape();
  SetCursorShape(kHiddenCursor);
}

void DoneVideo() {
  if (StartupMode != ScreenMode) {
    SetVideoMode(StartupMode);
  } else {
    ClearScreen();
    SetCursorShape(CursorLines);
  }
}

void ClearScreen() {
  for (int cell = 0; cell < ScreenWidth * ScreenHeight; ++cell) {
    pc::Poke16(ScreenBuffer + static_cast<uint16_t>(2 * cell), kBlankCell);
  }
  SetCursorPosition(0, 0);
}

void SetCursorPosition(int x, int y) {
  Video(0x0200, 0x0000, 0, static_cast<uint16_t>((y << 8) | (x & 0xFF)));
}

void SetCursorShape(uint16_t shape) {
  Video(0x0100, 0, shape);
}

uint16_t GetCursorShape() {
  return Video(0x0300, 0x0000).cx;
}
