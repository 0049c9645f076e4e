#pragma once

#include <memory>

#include "machine/bios/bios_keyboard.h"
#include "machine/bios/video_bios.h"
#include "machine/devices/interrupts.h"
#include "machine/devices/io_ports.h"
#include "machine/devices/keyboard_controller.h"
#include "machine/devices/memory.h"
#include "machine/devices/mouse_driver.h"
#include "machine/devices/timer.h"
#include "machine/devices/vga.h"
#include "machine/dos/dos.h"
#include "machine/glyph_renderings.h"
#include "machine/host_link.h"
#include "machine/machine_input_sink.h"
#include "machine/machine_log.h"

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

  // What a host reads and feeds.
  DisplaySource& display() { return vga_; }
  InputSink& input() { return input_; }

 private:
  void InstallBiosVectors();

  HostLink& host_;
  MachineLog log_;
  GlyphRenderings glyph_renderings_;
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
  MachineInputSink input_;
  Machine* previous_current_;  // not owned: current again once this machine ends
};

}  // namespace pc
