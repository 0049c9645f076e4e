/*
 * Turns a log entry into a short line of text, hexadecimal and without a newline, such as "out8
 * 03D4,0A" for the byte 0A written to port 3D4h.
 */
#include "machine/machine_log.h"

#include <cstdio>

namespace pc {

std::string Describe(const MachineLog::Entry& entry) {
  char text[64];
  // Each kind fills the text in its own case; a kind added to the enum needs one here too, or the
  // buffer would be returned unset.
  switch (entry.kind) {
    case MachineLog::Kind::kPortWrite8:
      std::snprintf(text, sizeof text, "out8 %04X,%02X", entry.port_or_vector, entry.value);
      break;
    case MachineLog::Kind::kPortWrite16:
      std::snprintf(text, sizeof text, "out16 %04X,%04X", entry.port_or_vector, entry.value);
      break;
    case MachineLog::Kind::kInterrupt:
      std::snprintf(text, sizeof text, "int %02X ax=%04X", entry.port_or_vector, entry.value);
      break;
    case MachineLog::Kind::kInterruptsOff:
      std::snprintf(text, sizeof text, "cli");
      break;
    case MachineLog::Kind::kInterruptsOn:
      std::snprintf(text, sizeof text, "sti");
      break;
  }
  return text;
}

}  // namespace pc
