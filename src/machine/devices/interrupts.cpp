#include "machine/devices/interrupts.h"

#include <cassert>
#include <stdexcept>

#include "machine/devices/memory.h"
#include "machine/machine_log.h"

namespace pc {

FarPointer Interrupts::RegisterHandler(std::string name, InterruptHandler handler) {
  if (handlers_.size() == kMaxHandlers) throw std::length_error("interrupt handler area full");
  const FarPointer address{
      kHandlerSegment,
      static_cast<uint16_t>(kFirstHandlerOffset + handlers_.size() * kHandlerSpacing)};
  handlers_.push_back({std::move(name), std::move(handler)});
  return address;
}

const Interrupts::Handler* Interrupts::HandlerAt(FarPointer address) const {
  if (address.segment != kHandlerSegment || address.offset < kFirstHandlerOffset) return nullptr;
  const auto from_first = static_cast<uint16_t>(address.offset - kFirstHandlerOffset);
  const size_t index = from_first / kHandlerSpacing;
  if (from_first % kHandlerSpacing != 0 || index >= handlers_.size()) return nullptr;
  return &handlers_[index];
}

std::string Interrupts::HandlerName(FarPointer address) const {
  const Handler* handler = HandlerAt(address);
  return handler == nullptr ? std::string{} : handler->name;
}

FarPointer Interrupts::Vector(uint8_t number) const {
  const uint32_t entry = uint32_t{number} * 4;
  return {memory_.Read16(entry + 2), memory_.Read16(entry)};
}

void Interrupts::SetVector(uint8_t number, FarPointer handler) {
  const uint32_t entry = uint32_t{number} * 4;
  memory_.Write16(entry, handler.offset);
  memory_.Write16(entry + 2, handler.segment);
}

void Interrupts::Raise(uint8_t number, Registers& regs) {
  log_.Record(MachineLog::Kind::kInterrupt, number, regs.ax);
  CallHandler(Vector(number), regs);
}

void Interrupts::CallHandler(FarPointer handler, Registers& regs) {
  const Handler* registered = HandlerAt(handler);
  if (registered == nullptr) {
    // A vector that points nowhere we know: on a PC this would run stray code; here it is an
    // IRET and a note for whoever looks.
    log_.WarnOnce("interrupt handler at unknown address called; treated as IRET");
    return;
  }
  // Registered functions are never replaced or moved, so the one running stays put whatever
  // it changes in the vector table or registers.
  registered->function(regs);
}

void Interrupts::Disable() {
  log_.Record(MachineLog::Kind::kInterruptsOff, 0, 0);
  enabled_ = false;
}

void Interrupts::Enable() {
  log_.Record(MachineLog::Kind::kInterruptsOn, 0, 0);
  enabled_ = true;
  DeliverPending();
}

void Interrupts::RequestHardwareInterrupt(uint8_t vector) {
  assert(vector < 32);
  pending_ |= 1u << vector;
  DeliverPending();
}

void Interrupts::OnHardwareInterruptDone(uint8_t vector, std::function<void()> done) {
  done_[vector] = std::move(done);
}

void Interrupts::DeliverPending() {
  // Hardware interrupts do not nest here: one that a handler's STI lets through waits until the
  // running handler has returned, as the interrupt controller holds it until end of interrupt.
  if (delivering_) return;
  // The flags come back as IRET restores them even when a handler leaves by an exception
  // (a test host ending a run), so the machine is never left deaf to interrupts.
  struct Delivery {
    Interrupts& interrupts;
    const bool enabled_before;
    explicit Delivery(Interrupts& owner) : interrupts(owner), enabled_before(owner.enabled_) {
      interrupts.delivering_ = true;
    }
    ~Delivery() {
      interrupts.delivering_ = false;
      interrupts.enabled_ = enabled_before;
    }
  };
  const Delivery delivery(*this);
  while (enabled_ && pending_ != 0) {
    const uint8_t vector = static_cast<uint8_t>(__builtin_ctz(pending_));
    pending_ &= ~(1u << vector);
    Registers regs;
    enabled_ = false;
    CallHandler(Vector(vector), regs);
    enabled_ = true;
    if (auto it = done_.find(vector); it != done_.end()) it->second();
  }
}

}  // namespace pc
