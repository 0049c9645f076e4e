#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// A record of what the program did to the machine, for tests that check the order of start-up
// and shut-down steps. Recording is off until a test turns it on.
class MachineLog {
 public:
  enum class Kind : uint8_t {
    kPortWrite8,
    kPortWrite16,
    kInterrupt,
    kInterruptsOff,
    kInterruptsOn
  };
  struct Entry {
    Kind kind;
    uint16_t port_or_vector;  // the port, or the interrupt number
    uint16_t value;           // the value written, or AX on entry to the interrupt
    bool operator==(const Entry&) const = default;
  };

  void SetRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  void Record(Kind kind, uint16_t port_or_vector, uint16_t value) {
    if (recording_) entries_.push_back({kind, port_or_vector, value});
  }
  const std::vector<Entry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

  // Something the program asked of the machine that the model does not support. Each distinct
  // message is kept once; the machine carries on. Nothing is printed, since the screen belongs
  // to the program; the host may show them after it has given the terminal back.
  void WarnOnce(const std::string& message) {
    for (const auto& known : warnings_) {
      if (known == message) return;
    }
    warnings_.push_back(message);
  }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  bool recording_ = false;
  std::vector<Entry> entries_;
  std::vector<std::string> warnings_;
};

std::string Describe(const MachineLog::Entry& entry);

}  // namespace pc
