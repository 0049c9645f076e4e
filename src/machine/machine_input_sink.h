#pragma once

#include <cstdint>
#include <span>

#include "machine/input_sink.h"

namespace pc {

class KeyboardController;
class BiosKeyboard;
class MouseDriver;
class VideoBios;
class Memory;
class Interrupts;
class Vga;

// The machine's input sink: the screen's size to the video BIOS, the start-up screen into text
// memory and its cursor through INT 10h, scan codes to the keyboard controller, with room judged
// by the BIOS keyboard buffer, and the mouse to the mouse driver.
class MachineInputSink final : public InputSink {
 public:
  struct Parts {
    KeyboardController& keyboard_controller;
    BiosKeyboard& bios_keyboard;
    MouseDriver& mouse;
    VideoBios& video_bios;
    Memory& memory;
    Interrupts& interrupts;
    const Vga& vga;
  };
  explicit MachineInputSink(const Parts& parts) : parts_(parts) {}

  void PowerOn(int columns, int rows, bool monochrome) override;
  void FollowHostSize(int columns, int rows) override;
  void PutStartupCell(int column, int row, uint8_t character, uint8_t attribute) override;
  void PutStartupCursor(int column, int row) override;
  void PushScanCodes(std::span<const uint8_t> codes) override;
  bool HasPendingScanCodes() const override;
  bool HasRoomForKey() const override;
  void MouseMoveTo(int column, int row) override;
  void MouseButtons(uint8_t buttons) override;
  void MouseWheel(int steps) override;

 private:
  Parts parts_;
};

}  // namespace pc
