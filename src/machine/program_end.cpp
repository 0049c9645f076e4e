#include "machine/program_end.h"

#include <cstdlib>

namespace pc {

namespace {

class PlainProgramEnd : public ProgramEnd {
 public:
  [[noreturn]] void End(uint8_t exit_code) override { std::exit(exit_code); }
  sigset_t SignalMaskForWaits() override {
    sigset_t mask;
    sigprocmask(SIG_SETMASK, nullptr, &mask);
    return mask;
  }
  int TerminationRequestsFd() const override { return -1; }
};

PlainProgramEnd plain_end;
ProgramEnd* given_end = nullptr;

}  // namespace

void SetProgramEnd(ProgramEnd* end) {
  given_end = end;
}

ProgramEnd& TheProgramEnd() {
  return given_end != nullptr ? *given_end : plain_end;
}

[[noreturn]] void EndProgram(uint8_t exit_code) {
  TheProgramEnd().End(exit_code);
  // A call through the interface is not known not to return; an end that broke its promise
  // still ends the process.
  std::abort();
}

}  // namespace pc
