#pragma once

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace pc {

// ppoll on `polled`, whose last entry is left for the run-time's descriptor of termination
// requests, with the requests let in; the count of the others ready, as ppoll counts them.
int PollWithRequests(std::span<pollfd> polled, const timespec* timeout);

// ppoll on `fds` with termination requests let in, until one is ready or `timeout` (never when
// nil) has passed: the wait every host's blocking waits share. A request that came while the
// program ran is taken here too when a descriptor is ready at once, as a file on disk always
// is, although ppoll itself lets a pending signal in only when nothing is ready: the run-time's
// descriptor of requests is polled beside `fds`, and is ready then. Returns what ppoll does for
// `fds`.
template <size_t kCount>
int PollTakingTermination(std::span<pollfd, kCount> fds, const timespec* timeout) {
  std::array<pollfd, kCount + 1> polled{};
  std::ranges::copy(fds, polled.begin());
  const int ready = PollWithRequests(polled, timeout);
  std::copy_n(polled.begin(), kCount, fds.begin());
  return ready;
}

// The timeout of a poll that only looks: ppoll then lets a pending request in unless a
// descriptor is ready, all in the one call.
inline constexpr timespec kNoWait{0, 0};

}  // namespace pc
