#pragma once

#include <cstdint>

// Puts one event into the application's pending-event slot through its PutEvent: `what`, the
// command or key code `code` (the same word of the event record) and `info`. A second post
// before the main loop has fetched the first replaces it. Does nothing while there is no
// application, so that an interrupt arriving before or after its life drops its event.
void PostEvent(uint16_t what, uint16_t code, void* info);
