#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/display_source.h"
#include "machine/far_pointer.h"
#include "machine/host_link.h"

namespace pc {
class Machine;
class MachineLog;
}  // namespace pc

namespace host {

// The program waited for input that the test's script does not give.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the program waits for input the script does not give") {}
};

// Runs the machine without a terminal, for tests: a virtual clock that moves only when the
// program waits, scripted input handed over one step each time the program goes idle, and
// inspection of everything the screen shows.
class HeadlessHost final : public pc::HostLink {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    bool monochrome = false;
    bool shows_redefined_glyphs = true;
  };

  HeadlessHost();
  explicit HeadlessHost(Options options);
  ~HeadlessHost() override;

  // The machine itself, for tests that reach into its parts.
  pc::Machine& machine() { return *machine_; }

  // HostLink
  Duration Now() override { return now_; }
  void WaitForInput(std::optional<Duration> deadline, WaitKind kind) override;
  bool ShowsRedefinedGlyphs() const override { return options_.shows_redefined_glyphs; }

  void AdvanceTime(Duration duration) { now_ += duration; }

  // Script steps, in the order they are queued.
  void QueueKey(uint16_t bios_key_code);
  void QueueText(std::string_view text);  // one key per character
  void QueueScanCodes(std::vector<uint8_t> codes);
  void QueueMouseMove(int column, int row);
  void QueueMouseDown(int column, int row, uint8_t buttons = kLeftButton);
  void QueueMouseUp(int column, int row);
  void QueueClick(int column, int row);
  void QueueDoubleClick(int column, int row);
  void QueueWheel(int column, int row, int steps);
  void QueueResize(int columns, int rows);
  void QueueWait(Duration duration);
  void QueueAction(std::function<void()> action);
  bool ScriptDone() const { return script_.empty(); }

  // Inspection of the screen as the display shows it.
  std::string RowText(int row) const;
  std::vector<std::string> ScreenText() const;
  uint8_t CharacterAt(int column, int row) const;
  uint8_t AttributeAt(int column, int row) const;
  pc::DisplaySource::Cursor Cursor() const;
  std::vector<uint8_t> GlyphRows(uint8_t code) const;  // the character height's rows of plane 2
  bool BlinkEnabled() const;
  uint8_t VideoMode() const;  // as the BIOS records it at 0040:0049
  pc::FarPointer Vector(uint8_t number) const;
  std::string VectorName(uint8_t number) const;  // the name its handler was registered with
  // What the program wrote to ports and which interrupts it raised, once recording is on.
  pc::MachineLog& Log();

  static constexpr uint8_t kLeftButton = 0x01;

 private:
  void Queue(std::function<void()> step) { script_.push_back(std::move(step)); }
  void QueueMouse(int column, int row, uint8_t buttons);

  Options options_;
  Duration now_{};
  uint8_t buttons_held_ = 0;
  std::deque<std::function<void()>> script_;
  std::unique_ptr<pc::Machine> machine_;
};

}  // namespace host
