#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace pc {

// The narrow seam between the machine and whatever runs it (a terminal, or the headless host of
// the tests). The machine asks the host for time and for blocking waits; the host feeds input
// into the machine's devices and reads its screen through the Vga's inspection interface.
class HostLink {
 public:
  using Duration = std::chrono::nanoseconds;

  virtual ~HostLink() = default;

  // Monotonic machine time since power-on.
  virtual Duration Now() = 0;

  // Why the machine waits: the program has nothing to do (it released its time slice, or waits
  // for a key), it polls the clock in a loop of its own, or it polls the retrace bit, to time a
  // change of the display's registers (a mode, the character generator) to it.
  enum class WaitKind : uint8_t { kIdle, kClockPoll, kRetracePoll };

  // Blocks until the host has delivered some input to the machine's devices, or until machine
  // time reaches `deadline` (never when it is empty). Before blocking the host presents the
  // screen, so that waits let the display refresh; a program that waits for the retrace is in
  // the middle of changing the display, which the host shows at its next wait of another kind.
  // Returns at once when input is already there.
  virtual void WaitForInput(std::optional<Duration> deadline, WaitKind kind) = 0;

  // What a host file the machine reads is: a pipe (or a file whose read may wait as a pipe's
  // does) may keep a read waiting as long as its writer likes; a file on disk gives its bytes,
  // or its end, at once.
  enum class FileKind : uint8_t { kPipe, kOnDisk };

  // Blocks until host file descriptor `fd`, a file or pipe the machine reads, has bytes to give
  // or has come to its end, with termination requests let in meanwhile. A file on disk is not
  // waited for: its wait only lets in the requests that came while the program ran and looks
  // at the host's input. A host with input of its own goes on reading it during the wait: a key
  // that interrupts the program ends it there as a termination request does, and the rest is
  // kept in order for the program until after the read.
  virtual void WaitForFile(int fd, FileKind kind);

  // Whether the display shows the registered renderings of redefined glyph shapes; the machine's
  // answer to the Windows enhanced-mode check depends on it.
  virtual bool ShowsRedefinedGlyphs() const = 0;
};

}  // namespace pc
