#pragma once

#include <cstdint>

#include "machine/bios/video_modes.h"
#include "machine/display_source.h"
#include "machine/far_pointer.h"
#include "machine/registers.h"

namespace pc {

class Vga;
class Memory;
class Interrupts;
class MachineLog;

// The video BIOS, INT 10h: mode set (text modes 2, 3, 7 and the extended text modes 50h-5Ah),
// cursor shape and position, current mode, blink switch, ROM font loading and font information.
// It keeps the BIOS data area's video fields (0040:0049 mode, 004A columns, 0050 cursor
// positions, 0060 cursor shape, 0084 rows minus 1, 0085 character height) as a PC BIOS does.
class VideoBios {
 public:
  VideoBios(Vga& vga, Memory& memory, Interrupts& interrupts, MachineLog& log);

  void Handle(Registers& regs);  // the INT 10h entry

  // Power-on: the text mode that fits a host screen of this size (80 by 25 is mode 3, 80 by 43
  // or 50 is mode 3 with the 8-row font, other sizes are extended modes; mode 7 when the host
  // shows no colour), with a cleared screen and the ROM font loaded.
  void PowerOn(int columns, int rows, bool monochrome);

  // The host's screen changed size while the program runs: the screen geometry and the BIOS
  // data area follow, the text in the window is kept where it still fits.
  void FollowHostSize(int columns, int rows);

  // The largest text screen the machine shows, as its display tells the hosts.
  static constexpr int kMaxColumns = DisplaySource::kMaxColumns;
  static constexpr int kMaxRows = DisplaySource::kMaxRows;
  static constexpr int MaxRows(int columns) { return DisplaySource::MaxRows(columns); }

 private:
  // The video ROM's fonts and tables, which INT 10h AX=1130h and INT 1Fh/43h point at.
  static constexpr FarPointer kFont16Address{0xC000, 0x0000};
  static constexpr FarPointer kFont8Address{0xC000, 0x1000};
  static constexpr FarPointer kFont8UpperHalfAddress{0xC000, 0x1400};
  static constexpr FarPointer kNoAlternateShapes{0xC000, 0x1800};
  static constexpr FarPointer kFont14Address{0xC000, 0x2000};

  // The text screen in force: mode, size, character height and the scan lines it shows.
  struct TextScreen {
    uint8_t mode = 0x03;
    int columns = 80;
    int rows = 25;
    int character_height = 16;
    int display_lines = 400;
    bool monochrome = false;
  };

  void Warn(const char* what, uint16_t ax);
  void SetMode(Registers& regs);
  void Enter(const TextScreen& screen);
  void WriteDataArea();
  void ClearWindow();
  void SetCursorShape(uint16_t shape);
  void ProgramCursorShape();
  void SetCursorPosition(uint8_t page, uint16_t row_and_column);
  void ProgramCursorLocation();
  void ReadCursor(Registers& regs);
  void ReportMode(Registers& regs);
  void SetBlink(Registers& regs);
  void AlternateSelect(Registers& regs);
  void SelectScanLines(int lines);
  int ScanLinesForStandardModes();
  void DisplayCombination(Registers& regs);
  void KeepTextOf(const TextScreen& before);
  void InstallRomImage();
  void LoadRomFont(int height, int block);
  void FitRowsToFont(int height);
  void LoadUserFont(const Registers& regs);
  void CharacterGenerator(Registers& regs);
  void FontInformation(Registers& regs);

  Vga& vga_;
  Memory& memory_;
  Interrupts& interrupts_;
  MachineLog& log_;
  TextScreen screen_;
  int host_columns_ = 80;
  int host_rows_ = 25;
};

}  // namespace pc
