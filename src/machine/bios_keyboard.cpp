/*
 * Both interrupt entries return without touching the registers or the machine.
 */
#include "machine/bios_keyboard.h"

namespace pc {

BiosKeyboard::BiosKeyboard(Machine& machine) : machine_(machine) {}
void BiosKeyboard::HandleIrq(Registers&) {}
void BiosKeyboard::HandleService(Registers&) {}

}  // namespace pc
