/*
 * Holds one process-wide switch, off at start, with no locking around it.
 */
#include "machine/dos/utf8_text_setting.h"

namespace pc {

namespace {

bool reading_utf8_text = false;

}  // namespace

void SetUtf8TextReading(bool on) {
  reading_utf8_text = on;
}

bool Utf8TextReading() {
  return reading_utf8_text;
}

}  // namespace pc
