/*
 * Holds its machine by reference; interrupt calls and host mouse events leave everything
 * unchanged.
 */
#include "machine/mouse_driver.h"

namespace pc {

MouseDriver::MouseDriver(Machine& machine) : machine_(machine) {}
void MouseDriver::Handle(Registers&) {}
void MouseDriver::HostMoveTo(int, int) {}
void MouseDriver::HostSetButtons(uint8_t) {}
void MouseDriver::HostWheel(int) {}

}  // namespace pc
