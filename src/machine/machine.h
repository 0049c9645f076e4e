#pragma once

#include <memory>

#include "machine/bios_keyboard.h"
#include "machine/dos.h"
#include "machine/glyph_renderings.h"
#include "machine/host_link.h"
#include "machine/interrupts.h"
#include "machine/io_ports.h"
#include "machine/keyboard_controller.h"
#include "machine/machine_log.h"
#include "machine/memory.h"
#include "machine/mouse_driver.h"
#include "machine/timer.h"
#include "machine/vga.h"
#include "machine/video_bios.h"

namespace pc {

// The PC the program runs on: memory with the BIOS data area and the video window, the VGA,
// the BIOS, DOS and the mouse driver behind their interrupts, the keyboard controller and the
// timer. One machine is current in a process at a time; the program reaches it through pc.h.
class Machine {
 public:
  explicit Machine(HostLink& host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The current machine; there must be one.
  static Machine& Current();
  static bool Exists();

  HostLink& host() { return host_; }
  MachineLog& log() { return log_; }
  Memory& memory() { return memory_; }
  IoPorts& ports() { return ports_; }
  Interrupts& interrupts() { return interrupts_; }
  Vga& vga() { return vga_; }
  Timer& timer() { return timer_; }
  KeyboardController& keyboard_controller() { return keyboard_controller_; }
  VideoBios& video_bios() { return video_bios_; }
  BiosKeyboard& bios_keyboard() { return bios_keyboard_; }
  MouseDriver& mouse() { return mouse_; }
  Dos& dos() { return dos_; }
  GlyphRenderings& glyph_renderings() { return glyph_renderings_; }

 private:
  void InstallBiosVectors();

  HostLink& host_;
  MachineLog log_;
  Memory memory_;
  IoPorts ports_;
  Interrupts interrupts_;
  Vga vga_;
  Timer timer_;
  KeyboardController keyboard_controller_;
  VideoBios video_bios_;
  BiosKeyboard bios_keyboard_;
  MouseDriver mouse_;
  Dos dos_;
  GlyphRenderings glyph_renderings_;
  Machine* previous_current_;
};

}  // namespace pc
