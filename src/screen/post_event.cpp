/*
 * Wraps a code and a pointer in an event for the application; what `info` points to must outlive
 * this call.
 */
#include "screen/post_event.h"

#include "platform/base/tevent.h"
#include "platform/views/program_globals.h"
#include "platform/views/tprogram.h"

void PostEvent(uint16_t what, uint16_t code, void* info) {
  if (Application == nullptr) return;
  TEvent event;
  event.What = what;
  event.Message.Command = code;
  event.Message.InfoPtr = info;
  Application->PutEvent(event);
}
