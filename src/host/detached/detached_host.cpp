#include "host/detached/detached_host.h"

#include <unistd.h>

#include <cstring>
#include <thread>

#include "runtime/runtime.h"

namespace host {

void DetachedHost::Attach(pc::InputSink& input, const pc::DisplaySource&) {
  input.PowerOn(80, 25, false);
}

DetachedHost::Duration DetachedHost::Now() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

// A program that polls the clock gets its time; one that waits for input would wait forever.
void DetachedHost::WaitForInput(std::optional<Duration> deadline, WaitKind kind) {
  if (kind != WaitKind::kIdle && deadline) {
    std::this_thread::sleep_until(start_ + *deadline);
    return;
  }
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message_, std::strlen(message_));
  pc::Halt(1);
}

}  // namespace host
