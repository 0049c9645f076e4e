/*
 * Wires the devices, BIOS, DOS and mouse driver into one PC and keeps the process-wide pointer by
 * which program code finds it. The members are built on references to one another, then the video
 * window and the ports are attached to their devices, then the interrupt vectors get their
 * handlers. Only after that does the machine become the current one.
 */
#include "machine/machine.h"

#include <cassert>

namespace pc {

namespace {
Machine* current_machine = nullptr;
}  // namespace

// Members are built in the order the class declares them, so a part handed to another's
// constructor has to be declared before it.
Machine::Machine(HostLink& host)
    : host_(host),
      ports_(log_),
      interrupts_(memory_, log_),
      vga_(host, log_, glyph_renderings_),
      timer_(memory_, host),
      keyboard_controller_(interrupts_, log_),
      video_bios_(vga_, memory_, interrupts_, log_),
      bios_keyboard_(memory_, ports_, interrupts_, host, log_),
      mouse_(memory_, log_),
      dos_(memory_, interrupts_, host, log_),
      input_({.keyboard_controller = keyboard_controller_,
              .bios_keyboard = bios_keyboard_,
              .mouse = mouse_,
              .video_bios = video_bios_,
              .memory = memory_,
              .interrupts = interrupts_,
              .vga = vga_}),
      previous_current_(current_machine) {
  memory_.MapVideoWindow(&vga_);
  // The bounds are the first and last port, both included, so 0x60 to 0x60 is a single port.
  ports_.Attach(0x60, 0x60, keyboard_controller_);
  ports_.Attach(0x64, 0x64, keyboard_controller_);
  ports_.Attach(0x3C0, 0x3CF, vga_);
  // The CRT controller and status register answer at 3Bx in monochrome modes and at 3Dx in colour;
  // both sets lead to the same VGA.
  ports_.Attach(0x3B4, 0x3B5, vga_);
  ports_.Attach(0x3BA, 0x3BA, vga_);
  ports_.Attach(0x3D4, 0x3D5, vga_);
  ports_.Attach(0x3DA, 0x3DA, vga_);
  InstallBiosVectors();
  // Set last, so that a constructor that throws, whose destructor never runs, leaves the earlier
  // machine current.
  current_machine = this;
}

Machine::~Machine() {
  // Machines must end in the reverse order of their making, or this would bring back a pointer to
  // one already gone.
  current_machine = previous_current_;
}

Machine& Machine::Current() {
  // Checked only in builds with assertions on; elsewhere the caller has to be sure that a machine
  // exists.
  assert(current_machine != nullptr && "no machine has been made");
  return *current_machine;
}

bool Machine::Exists() {
  return current_machine != nullptr;
}

void Machine::InstallBiosVectors() {
  // Registering gives the handler a far address, and the vector holds that address, so a program
  // can save it, put its own in place and chain to it. The handlers capture this machine's
  // address, which stays good because a Machine cannot be copied.
  const auto install = [this](uint8_t vector, const char* name, InterruptHandler handler) {
    interrupts_.SetVector(vector, interrupts_.RegisterHandler(name, std::move(handler)));
  };
  install(0x09, "BIOS keyboard IRQ", [this](Registers& r) { bios_keyboard_.HandleIrq(r); });
  install(0x10, "video BIOS", [this](Registers& r) { video_bios_.Handle(r); });
  install(0x16, "BIOS keyboard service", [this](Registers& r) { bios_keyboard_.HandleService(r); });
  install(0x21, "DOS", [this](Registers& r) { dos_.HandleService(r); });
  install(0x2F, "DOS multiplex", [this](Registers& r) { dos_.HandleMultiplex(r); });
  install(0x33, "mouse driver", [this](Registers& r) { mouse_.Handle(r); });
}

}  // namespace pc
