#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "machine/far_pointer.h"
#include "machine/interrupt_handler.h"
#include "machine/registers.h"

namespace pc {

class Memory;
class MachineLog;

// The interrupt vector table at 0000:0000 and the handlers its entries point to. Handlers are
// C++ functions; each registered handler gets an address of its own in the handler area, so
// that the table holds real far pointers that programs read, save and chain through.
class Interrupts {
 public:
  static constexpr uint16_t kHandlerSegment = 0xF000;
  static constexpr uint8_t kKeyboardIrqVector = 0x09;

  Interrupts(Memory& memory, MachineLog& log) : memory_(memory), log_(log) {}

  FarPointer RegisterHandler(std::string name, InterruptHandler handler);
  std::string HandlerName(FarPointer address) const;  // empty when nothing is registered there

  FarPointer Vector(uint8_t number) const;
  void SetVector(uint8_t number, FarPointer handler);

  // INT n: calls the handler the vector table names.
  void Raise(uint8_t number, Registers& regs);
  // PUSHF; CALL FAR handler: how a handler chains to the one it replaced.
  void CallHandler(FarPointer handler, Registers& regs);

  // CLI and STI. A hardware interrupt requested while interrupts are off is delivered at STI.
  void Disable();
  void Enable();
  bool enabled() const { return enabled_; }

  // A device asks for a hardware interrupt. It runs at once when interrupts are enabled, with
  // interrupts disabled during the handler as the CPU does; otherwise it waits for STI.
  void RequestHardwareInterrupt(uint8_t vector);
  // Called after each delivered hardware interrupt of `vector` has returned: the device's end of
  // interrupt, at which it may raise the next request (the keyboard controller's next byte).
  void OnHardwareInterruptDone(uint8_t vector, std::function<void()> done);

 private:
  void DeliverPending();

  Memory& memory_;
  MachineLog& log_;
  struct Handler {
    std::string name;
    InterruptHandler function;
  };
  static constexpr uint16_t kFirstHandlerOffset = 0x1000;
  static constexpr uint16_t kHandlerSpacing = 0x10;
  static constexpr size_t kMaxHandlers = (0x10000 - kFirstHandlerOffset) / kHandlerSpacing;

  // The handler registered at `address`, or nil: the handlers stand at kFirstHandlerOffset and
  // every kHandlerSpacing bytes after it, in the order of their registration.
  const Handler* HandlerAt(FarPointer address) const;

  // A deque, so that a handler that registers another while it runs is not moved.
  std::deque<Handler> handlers_;
  bool enabled_ = true;
  bool delivering_ = false;
  uint32_t pending_ = 0;  // one bit per vector below 32 waiting for delivery
  std::map<uint8_t, std::function<void()>> done_;
};

}  // namespace pc
