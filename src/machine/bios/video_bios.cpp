#include "machine/bios/video_bios.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "machine/bios/video_bios_data_area.h"
#include "machine/bios/video_modes.h"
#include "machine/devices/memory.h"
#include "machine/devices/vga.h"
#include "machine/devices/zeroed_array.h"
#include "machine/machine_log.h"
#include "machine/pc.h"

namespace pc {

namespace {

namespace video = bda_video;

constexpr uint16_t kColourCursor = 0x0607;
constexpr uint16_t kMonoCursor = 0x0B0C;
constexpr uint16_t kBlankCell = 0x0720;  // a blank, light grey on black
constexpr uint32_t kTextWindowBytes = 0x8000;

// The VGA mode-set control byte's scan-line selection (0040:0089 bits 7 and 4).
constexpr uint8_t kScanLines400 = 0x10;
constexpr uint8_t kScanLines200 = 0x80;
constexpr uint8_t kScanLineBits = kScanLines400 | kScanLines200;
constexpr uint8_t kVgaActive = 0x01;

bool IsStandardMode(uint8_t mode) {
  return mode == 0x02 || mode == 0x03 || mode == 0x07;
}

// Sets every even byte of `bytes` (a whole number of words) to `value`, keeping the odd ones.
void FillEvenBytes(std::span<uint8_t> bytes, uint8_t value) {
  static_assert(std::endian::native == std::endian::little);
  constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
  const uint64_t fill = 0x0001000100010001ull * value;
  for (size_t i = 0; i + sizeof(uint64_t) <= bytes.size(); i += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    word = (word & ~kEvenBytes) | fill;
    std::memcpy(bytes.data() + i, &word, sizeof word);
  }
}

// The character height the standard text modes use on a screen of this many scan lines.
int StandardCharacterHeight(int scan_lines) {
  if (scan_lines == 200) return 8;
  return scan_lines == 350 ? 14 : 16;
}

// The CGA mode register image the BIOS keeps: 80 columns, video on, blink; mode 2 adds the
// colour burst off bit.
uint8_t ModeControlFor(uint8_t mode) {
  return mode == 0x02 ? 0x2D : 0x29;
}

}  // namespace

VideoBios::VideoBios(Vga& vga, Memory& memory, Interrupts& interrupts, MachineLog& log)
    : vga_(vga), memory_(memory), interrupts_(interrupts), log_(log) {
  InstallRomImage();
  memory_.Write8(video::kVgaModeSet, kScanLines400 | kVgaActive);
  memory_.Write8(video::kEgaControl, 0x60);  // 256 KiB on the adapter, cursor emulation on
}

void VideoBios::Warn(const char* what, uint16_t ax) {
  char text[64];
  std::snprintf(text, sizeof text, "INT 10h %s (AX=%04Xh) not modelled", what, ax);
  log_.WarnOnce(text);
}

void VideoBios::Handle(Registers& regs) {
  switch (regs.ah()) {
    case 0x00:
      SetMode(regs);
      break;
    case 0x01:
      SetCursorShape(regs.cx);
      break;
    case 0x02:
      SetCursorPosition(regs.bh(), regs.dx);
      break;
    case 0x03:
      ReadCursor(regs);
      break;
    case 0x0F:
      ReportMode(regs);
      break;
    case 0x10:
      SetBlink(regs);
      break;
    case 0x11:
      CharacterGenerator(regs);
      break;
    case 0x12:
      AlternateSelect(regs);
      break;
    case 0x1A:
      DisplayCombination(regs);
      break;
    default:
      Warn("function", regs.ax);
      break;
  }
}

// Function 00h. AL bit 7 asks to keep the contents of video memory.
void VideoBios::SetMode(Registers& regs) {
  const uint8_t number = regs.al() & 0x7F;
  const bool keep_memory = (regs.al() & 0x80) != 0;
  const auto mode = FindTextMode(number, host_columns_, host_rows_);
  if (!mode) {
    Warn("mode set", regs.ax);
    return;
  }
  TextScreen screen;
  screen.mode = mode->number;
  screen.columns = mode->columns;
  screen.monochrome = mode->monochrome;
  if (IsStandardMode(number)) {
    screen.display_lines = ScanLinesForStandardModes();
    screen.character_height = StandardCharacterHeight(screen.display_lines);
    screen.rows = mode->rows;
  } else {
    screen.rows = mode->rows;
    screen.character_height = CharacterHeightFor(mode->rows);
    screen.display_lines = mode->rows * screen.character_height;
  }

  vga_.ProgramTextMode(screen.monochrome);
  Enter(screen);
  LoadRomFont(screen.character_height, 0);
  if (!keep_memory) ClearWindow();
  const uint8_t control = memory_.Read8(video::kEgaControl);
  memory_.Write8(video::kEgaControl,
                 static_cast<uint8_t>(keep_memory ? (control | video::kEgaControlKeptMemory)
                                                  : (control & ~video::kEgaControlKeptMemory)));
  memory_.Write8(video::kModeControl, ModeControlFor(number));
  memory_.Write8(video::kActivePage, 0);
  for (int page = 0; page < video::kCursorPages; ++page) {
    memory_.Write16(bda::kCursorPositions + static_cast<uint16_t>(2 * page), 0);
  }
  memory_.Write16(bda::kCursorShape, screen.monochrome ? kMonoCursor : kColourCursor);
  ProgramCursorShape();
  ProgramCursorLocation();
}

// Makes `screen` the one in force: the VGA's display geometry and the data area follow.
void VideoBios::Enter(const TextScreen& screen) {
  screen_ = screen;
  vga_.SetGeometry({screen.columns, screen.rows, screen.character_height, screen.monochrome});
  WriteDataArea();
}

void VideoBios::WriteDataArea() {
  const int page_bytes = screen_.columns * screen_.rows * 2;
  memory_.Write8(bda::kVideoMode, screen_.mode);
  memory_.Write16(bda::kColumns, static_cast<uint16_t>(screen_.columns));
  // Pages start on 256-byte boundaries: 4000 bytes of 80 by 25 make a 4 KiB page.
  memory_.Write16(video::kPageSize, static_cast<uint16_t>((page_bytes + 0xFF) & ~0xFF));
  memory_.Write16(video::kPageStart, 0);
  memory_.Write8(bda::kRowsMinusOne, static_cast<uint8_t>(screen_.rows - 1));
  memory_.Write16(bda::kCharacterHeight, static_cast<uint16_t>(screen_.character_height));
  memory_.Write16(video::kCrtcBase, screen_.monochrome ? 0x3B4 : 0x3D4);
}

// The text window is the even bytes of planes 0 and 1 (the odd ones are out of reach of text
// mode's odd/even addressing and keep what they hold), set eight bytes at a time.
void VideoBios::ClearWindow() {
  Vga& vga = vga_;
  const std::span<uint8_t> characters = vga.MutablePlane(0).first(kTextWindowBytes);
  const std::span<uint8_t> attributes = vga.MutablePlane(1).first(kTextWindowBytes);
  // The fill reads each word before it writes it: at power-on that would be two faults for
  // each page of the planes.
  PopulateForWriting(characters);
  PopulateForWriting(attributes);
  FillEvenBytes(characters, kBlankCell & 0xFF);
  FillEvenBytes(attributes, kBlankCell >> 8);
  vga.MarkChanged();
}

// Function 01h: CH start line (bit 5 hides the cursor), CL end line, for an 8-line cell.
void VideoBios::SetCursorShape(uint16_t shape) {
  memory_.Write16(bda::kCursorShape, shape);
  ProgramCursorShape();
}

// The VGA BIOS's cursor emulation: a shape given for the 8-line cells of the CGA is scaled to
// the character height in force, so that the usual 0607h stays an underline in a 16-line cell.
void VideoBios::ProgramCursorShape() {
  const uint16_t shape = memory_.Read16(bda::kCursorShape);
  int start = shape >> 8;
  int end = shape & 0xFF;
  const int height = screen_.character_height;
  const bool emulate =
      (memory_.Read8(video::kEgaControl) & video::kEgaControlNoCursorEmulation) == 0;
  if (emulate && height > 8 && end < 8 && start < 0x20) {
    start = end == start + 1 ? (end + 1) * height / 8 - 2 : (start + 1) * height / 8 - 1;
    end = (end + 1) * height / 8 - 1;
  }
  vga_.SetCursorShape(static_cast<uint8_t>(start), static_cast<uint8_t>(end));
}

// Function 02h: BH page, DH row, DL column. Only the active page's cursor is on the screen.
void VideoBios::SetCursorPosition(uint8_t page, uint16_t row_and_column) {
  if (page >= video::kCursorPages) return;
  memory_.Write16(bda::kCursorPositions + static_cast<uint16_t>(2 * page), row_and_column);
  if (page == memory_.Read8(video::kActivePage)) ProgramCursorLocation();
}

void VideoBios::ProgramCursorLocation() {
  const uint8_t page = memory_.Read8(video::kActivePage);
  const uint16_t position = memory_.Read16(bda::kCursorPositions + static_cast<uint16_t>(2 * page));
  const int row = position >> 8;
  const int column = position & 0xFF;
  const int cell = memory_.Read16(video::kPageStart) / 2 + row * screen_.columns + column;
  vga_.SetCursorLocation(static_cast<uint16_t>(cell));
}

// Function 03h: CX shape, DX row and column of page BH.
void VideoBios::ReadCursor(Registers& regs) {
  const uint8_t page = regs.bh() % video::kCursorPages;
  regs.cx = memory_.Read16(bda::kCursorShape);
  regs.dx = memory_.Read16(bda::kCursorPositions + static_cast<uint16_t>(2 * page));
}

// Function 0Fh: AL mode (bit 7 as the last mode set had it), AH columns, BH active page.
void VideoBios::ReportMode(Registers& regs) {
  const uint8_t kept = memory_.Read8(video::kEgaControl) & video::kEgaControlKeptMemory;
  regs.set_al(static_cast<uint8_t>(memory_.Read8(bda::kVideoMode) | kept));
  regs.set_ah(static_cast<uint8_t>(memory_.Read16(bda::kColumns)));
  regs.set_bh(memory_.Read8(video::kActivePage));
}

// Function 1003h: BL 0 makes attribute bit 7 a bright background, 1 makes it blink.
void VideoBios::SetBlink(Registers& regs) {
  if (regs.al() != 0x03) {
    Warn("palette function", regs.ax);
    return;
  }
  const bool blink = regs.bl() != 0;
  vga_.SetBlink(blink);
  const uint8_t control = memory_.Read8(video::kModeControl);
  memory_.Write8(video::kModeControl,
                 static_cast<uint8_t>(blink ? (control | video::kModeControlBlink)
                                            : (control & ~video::kModeControlBlink)));
}

// Function 12h: BL 10h reports the EGA configuration, BL 30h selects the scan lines of the
// next mode set of modes 2, 3 and 7 (AL 0: 200, 1: 350, 2: 400).
void VideoBios::AlternateSelect(Registers& regs) {
  switch (regs.bl()) {
    case 0x10:
      regs.set_bh(screen_.monochrome ? 1 : 0);
      regs.set_bl(0x03);  // 256 KiB
      regs.cx = 0x0009;   // feature bits 0, switches: colour display with 400 lines
      break;
    case 0x30:
      if (regs.al() > 2) return;
      SelectScanLines(regs.al() == 0 ? 200 : regs.al() == 1 ? 350 : 400);
      regs.set_al(0x12);
      break;
    default:
      Warn("alternate select", static_cast<uint16_t>(regs.ax));
      break;
  }
}

void VideoBios::SelectScanLines(int lines) {
  const uint8_t bits = lines == 400 ? kScanLines400 : lines == 200 ? kScanLines200 : 0;
  const uint8_t control = memory_.Read8(video::kVgaModeSet);
  memory_.Write8(video::kVgaModeSet, static_cast<uint8_t>((control & ~kScanLineBits) | bits));
}

int VideoBios::ScanLinesForStandardModes() {
  const uint8_t bits = memory_.Read8(video::kVgaModeSet) & kScanLineBits;
  if (bits == kScanLines400) return 400;
  return bits == kScanLines200 ? 200 : 350;
}

// Function 1A00h: a VGA with a colour (08h) or monochrome (07h) display.
void VideoBios::DisplayCombination(Registers& regs) {
  if (regs.al() != 0x00) {
    Warn("display combination", regs.ax);
    return;
  }
  regs.set_al(0x1A);
  regs.bx = screen_.monochrome ? 0x0007 : 0x0008;
}

void VideoBios::PowerOn(int columns, int rows, bool monochrome) {
  host_columns_ = columns;
  host_rows_ = rows;
  const StartupMode startup = StartupModeFor(columns, rows, monochrome);
  // 43 rows of the 8-row font are the 350-line screen's, as on an EGA.
  SelectScanLines(startup.needs_8_row_font && startup.mode.rows == 43 ? 350 : 400);
  Registers regs;
  regs.ax = startup.mode.number;
  SetMode(regs);
  if (startup.needs_8_row_font) {
    LoadRomFont(8, 0);
    FitRowsToFont(8);
  }
  if (monochrome) FollowHostSize(columns, rows);
}

void VideoBios::FollowHostSize(int columns, int rows) {
  host_columns_ = columns;
  host_rows_ = rows;
  const TextMode fitting = StartupModeFor(columns, rows, false).mode;
  TextScreen after = screen_;
  after.columns = fitting.columns;
  after.rows = fitting.rows;
  // A monochrome screen stays in mode 7 at any size; a colour one takes the mode of the size.
  if (!screen_.monochrome) after.mode = fitting.number;
  if (after.columns == screen_.columns && after.rows == screen_.rows &&
      after.mode == screen_.mode) {
    return;
  }
  // The character generator keeps what it holds: the program chose its glyphs for the character
  // height in force, and a terminal shows cells, not pixel rows, whatever their number.
  after.display_lines = after.rows * after.character_height;

  const TextScreen before = screen_;
  Enter(after);
  KeepTextOf(before);
  ProgramCursorShape();
  ProgramCursorLocation();
}

// Lays the text of the screen `before` out again in the rows of the screen in force: each row
// keeps the columns that still fit, and the new cells are blank.
void VideoBios::KeepTextOf(const TextScreen& before) {
  Vga& vga = vga_;
  std::vector<uint16_t> old_cells(static_cast<size_t>(before.columns * before.rows));
  for (int cell = 0; cell < before.columns * before.rows; ++cell) {
    old_cells[static_cast<size_t>(cell)] =
        static_cast<uint16_t>(vga.AttributeAt(cell) << 8 | vga.CharacterAt(cell));
  }
  auto characters = vga.MutablePlane(0);
  auto attributes = vga.MutablePlane(1);
  for (int row = 0; row < screen_.rows; ++row) {
    for (int column = 0; column < screen_.columns; ++column) {
      uint16_t cell = kBlankCell;
      if (row < before.rows && column < before.columns) {
        cell = old_cells[static_cast<size_t>(row * before.columns + column)];
      }
      const auto offset = static_cast<size_t>(2 * (row * screen_.columns + column));
      characters[offset] = static_cast<uint8_t>(cell & 0xFF);
      attributes[offset] = static_cast<uint8_t>(cell >> 8);
    }
  }
  vga.MarkChanged();
}

}  // namespace pc
