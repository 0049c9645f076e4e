#pragma once

#include <memory>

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

// The terminal host when standard input and output are a terminal, otherwise the detached
// host (no display; waiting for input ends the process).
std::unique_ptr<ProcessHost> MakeHostForProcess();

}  // namespace host
