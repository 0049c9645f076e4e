#pragma once

#include <cstdint>
#include <span>

namespace pc {

// What a host feeds into the machine: the size of the screen it shows the machine on, the keys
// as scan codes into the keyboard controller, and the mouse in text cells.
class InputSink {
 public:
  virtual ~InputSink() = default;

  // Power-on with the text mode that fits a host screen of this size; mode 7 when the host
  // shows no colour.
  virtual void PowerOn(int columns, int rows, bool monochrome) = 0;
  // The host's screen changed size while the program runs.
  virtual void FollowHostSize(int columns, int rows) = 0;
  // The screen the machine shows after power-on, as the terminal showed it before: a text
  // cell's character and attribute, and where the cursor stands, in cells of the machine's
  // screen.
  virtual void PutStartupCell(int column, int row, uint8_t character, uint8_t attribute) = 0;
  virtual void PutStartupCursor(int column, int row) = 0;

  virtual void PushScanCodes(std::span<const uint8_t> codes) = 0;
  // Scan codes pushed that the program has not taken from the keyboard controller yet.
  virtual bool HasPendingScanCodes() const = 0;
  // Whether one more key finds room: nothing is on its way through the controller and the
  // BIOS keyboard buffer has room.
  virtual bool HasRoomForKey() const = 0;

  // The mouse at a text cell; its buttons (the bits below); wheel steps (positive towards the
  // user).
  static constexpr uint8_t kLeftButton = 0x01;
  static constexpr uint8_t kRightButton = 0x02;
  static constexpr uint8_t kMiddleButton = 0x04;
  virtual void MouseMoveTo(int column, int row) = 0;
  virtual void MouseButtons(uint8_t buttons) = 0;
  virtual void MouseWheel(int steps) = 0;
};

}  // namespace pc
