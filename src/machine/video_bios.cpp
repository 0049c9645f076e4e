/*
 * Ties the video BIOS to a machine held by reference, which must therefore outlive it.
 */
#include "machine/video_bios.h"

namespace pc {

VideoBios::VideoBios(Machine& machine) : machine_(machine) {}
void VideoBios::Handle(Registers&) {}
void VideoBios::PowerOn(int, int, bool) {}
void VideoBios::FollowHostSize(int, int) {}

}  // namespace pc
