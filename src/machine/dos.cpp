/*
 * Accepts both DOS interrupts without touching the registers; any errno gives 1Fh.
 */
#include "machine/dos.h"

namespace pc {

Dos::Dos(Machine& machine) : machine_(machine) {}
void Dos::HandleService(Registers&) {}
void Dos::HandleMultiplex(Registers&) {}
uint16_t Dos::ErrorCodeForErrno(int) { return 0x1F; }

}  // namespace pc
