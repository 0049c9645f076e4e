#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// The parameters of a control sequence, split at ';' into fields and at ':' into
// sub-parameters, -1 where one is empty. They are held in place rather than on the heap: the
// sequences the host reads are short, and one is read for nearly every key.
class SequenceFields {
 public:
  // One value for each separator and one more: the most a sequence the host reads holds.
  static constexpr size_t kMostValues = 65;

  SequenceFields() = default;  // no fields
  // The parameter bytes of a sequence; what does not fit in kMostValues values is left out.
  static SequenceFields Split(std::string_view text);
  static SequenceFields One(int value);

  size_t size() const { return fields_; }
  // Sub-parameter `sub` of field `index`, -1 where there is none or it is empty.
  int At(size_t index, size_t sub) const;

 private:
  // Starts a field, or a sub-parameter of the last one, with an empty value; false when full.
  bool AddField();
  bool AddSub();

  std::array<int, kMostValues> values_{};
  // Field i's values are values_[starts_[i]] up to values_[starts_[i + 1]].
  std::array<uint8_t, kMostValues + 1> starts_{};
  uint8_t fields_ = 0;
  uint8_t count_ = 0;  // values in use
};

}  // namespace host
