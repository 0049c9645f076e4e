#pragma once

#include <poll.h>
#include <time.h>

#include <span>

namespace pc {

// ppoll on `fds` with termination requests let in, until one is ready or `timeout` (never when
// nil) has passed: the wait every host's blocking waits share. A request that came while the
// program ran is taken here too when a descriptor is ready at once, as a file on disk always
// is: ppoll itself lets a pending signal in only when nothing is ready. Returns what ppoll does.
int PollTakingTermination(std::span<pollfd> fds, const timespec* timeout);

// The timeout of a poll that only looks: ppoll then lets a pending request in unless a
// descriptor is ready, all in the one call.
inline constexpr timespec kNoWait{0, 0};

}  // namespace pc
