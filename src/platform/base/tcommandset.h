#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

// The set of enabled commands. Only commands 0 to 255 are kept; a command above 255 is always
// counted as enabled and cannot be disabled.
class TCommandSet {
 public:
  static constexpr int kSize = 256;

  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) EnableCmd(c);
  }
  static TCommandSet All() {
    TCommandSet set;
    set.bits_.set();
    return set;
  }

  bool Has(uint16_t command) const { return command >= kSize || bits_.test(command); }
  void EnableCmd(uint16_t command) {
    if (command < kSize) bits_.set(command);
  }
  void DisableCmd(uint16_t command) {
    if (command < kSize) bits_.reset(command);
  }
  void EnableCmd(const TCommandSet& set) { bits_ |= set.bits_; }
  void DisableCmd(const TCommandSet& set) { bits_ &= ~set.bits_; }
  bool IsEmpty() const { return bits_.none(); }

  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<kSize> bits_;
};
