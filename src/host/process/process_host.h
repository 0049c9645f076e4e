#pragma once

#include "machine/display_source.h"
#include "machine/host_link.h"
#include "machine/input_sink.h"

namespace host {

// The host a program's process runs its machine on. The machine is made with the host, then
// attached to it by what it feeds and what it shows: the host powers the machine on in the text
// mode that fits its screen and puts what the screen showed before into the machine's text
// memory.
class ProcessHost : public pc::HostLink {
 public:
  virtual void Attach(pc::InputSink& input, const pc::DisplaySource& display) = 0;
};

}  // namespace host
