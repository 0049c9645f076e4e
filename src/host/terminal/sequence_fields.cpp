/*
 * Packs the parameters into one flat array, with a second array marking where each field starts;
 * its extra last entry marks the end of the final field.
 */
#include "host/terminal/sequence_fields.h"

namespace host {

bool SequenceFields::AddField() {
  if (count_ == kMostValues) return false;
  starts_[fields_++] = count_;
  values_[count_++] = -1;
  starts_[fields_] = count_;
  return true;
}

bool SequenceFields::AddSub() {
  if (count_ == kMostValues) return false;
  values_[count_++] = -1;
  starts_[fields_] = count_;
  return true;
}

SequenceFields SequenceFields::Split(std::string_view text) {
  SequenceFields fields;
  fields.AddField();
  // "1:2;;5" becomes values 1, 2, -1, 5 with starts 0, 2, 3, 4.
  for (char c : text) {
    if (c == ';') {
      if (!fields.AddField()) break;
    } else if (c == ':') {
      if (!fields.AddSub()) break;
    } else if (c >= '0' && c <= '9') {
      int& value = fields.values_[fields.count_ - 1];
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      // Capping after each digit keeps the next step, at most 1114111 * 10 + 9, inside an int.
      if (value > 0x10FFFF) value = 0x10FFFF;
    }
  }
  return fields;
}

SequenceFields SequenceFields::One(int value) {
  SequenceFields fields;
  fields.AddField();
  fields.values_[0] = value;
  return fields;
}

int SequenceFields::At(size_t index, size_t sub) const {
  if (index >= fields_ || sub >= size_t{starts_[index + 1]} - starts_[index]) return -1;
  return values_[starts_[index] + sub];
}

}  // namespace host
