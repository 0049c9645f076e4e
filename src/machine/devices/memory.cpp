/*
 * Sends each access to the ram_ array, to the adapter behind video_, or, when a run crosses a
 * border, wraps or finds no adapter, byte by byte through Read8 and Write8, which mask any address
 * into range. The Is... tests only pick the quicker path. Reads from RAM first call the observers,
 * which may rewrite the very bytes about to be read; writes call none, so an observer can store
 * its value without setting itself off again.
 */
#include "machine/devices/memory.h"

#include <algorithm>

namespace pc {

Memory::Memory() = default;

// The checks of where an access lies are asked of nearly every one, most of them short: worth
// inlining.
inline bool Memory::IsPlainWord(uint32_t linear) {
  // The byte after `linear` decides at the upper limits: a word at 9FFFF ends inside the window
  // and one at FFFFF would run past the array, so both are refused.
  return linear + 1 < kVideoWindowFirst || (linear > kVideoWindowLast && linear + 1 < kSize);
}

inline bool Memory::IsVideoWord(uint32_t linear) {
  return linear >= kVideoWindowFirst && linear + 1 <= kVideoWindowLast;
}

inline bool Memory::Observed(uint32_t first, uint32_t last) const {
  // One span covers all observers, so a hit is only a maybe: with ranges 10-10 and 12-12, address
  // 11 passes here and NotifyRead then calls nobody.
  return first <= observed_last_ && last >= observed_first_;
}

inline bool Memory::IsPlainRun(FarPointer p, size_t size) const {
  const uint32_t first = p.Linear();
  const uint64_t end = uint64_t{first} + size;
  // An offset of FFF0h with size 20h sums to 10010h and is refused, since the offset wraps to 0
  // midway and the bytes are not contiguous.
  return size_t{p.offset} + size <= 0x10000 && end <= kSize &&
         (end <= kVideoWindowFirst || first > kVideoWindowLast);
}

inline bool Memory::IsVideoRun(FarPointer p, size_t size) const {
  const uint32_t first = p.Linear();
  return size_t{p.offset} + size <= 0x10000 && first >= kVideoWindowFirst &&
         uint64_t{first} + size <= uint64_t{kVideoWindowLast} + 1;
}

// Observers are never removed, so what `before_read` captures must outlive the last read. It must
// not register another observer, as the loops that call it walk the vector that would grow.
void Memory::ObserveReads(uint32_t first, uint32_t last, std::function<void()> before_read) {
  observers_.push_back({first, last, std::move(before_read)});
  observed_first_ = std::min(observed_first_, first);
  observed_last_ = std::max(observed_last_, last);
}

void Memory::NotifyRead(uint32_t linear) {
  for (auto& observer : observers_) {
    if (linear >= observer.first && linear <= observer.last) observer.before_read();
  }
}

uint8_t Memory::Read8(uint32_t linear) {
  linear &= kSize - 1;
  if (linear >= kVideoWindowFirst && linear <= kVideoWindowLast) {
    return video_ ? video_->ReadByte(linear) : 0xFF;
  }
  if (Observed(linear, linear)) NotifyRead(linear);
  return ram_[linear];
}

void Memory::Write8(uint32_t linear, uint8_t value) {
  linear &= kSize - 1;
  if (linear >= kVideoWindowFirst && linear <= kVideoWindowLast) {
    if (video_) video_->WriteByte(linear, value);
    return;
  }
  ram_[linear] = value;
}

// A word of RAM is read at once, each byte's observers told before it as two byte reads would
// tell them; one in the video window is one call to the adapter; any other goes byte by byte.
uint16_t Memory::Read16(uint32_t linear) {
  linear &= kSize - 1;
  if (IsPlainWord(linear)) {
    if (Observed(linear, linear)) NotifyRead(linear);
    const uint8_t low = ram_[linear];
    // The low byte is already held, so an observer that rewrites both bytes now changes only the
    // high half of the result.
    if (Observed(linear + 1, linear + 1)) NotifyRead(linear + 1);
    return static_cast<uint16_t>(low | (ram_[linear + 1] << 8));
  }
  if (video_ != nullptr && IsVideoWord(linear)) {
    std::array<uint8_t, 2> bytes;
    video_->ReadBytes(linear, bytes);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  }
  const uint8_t low = Read8(linear);
  // For a word at FFFFF this reads address 0, because Read8 masks 100000h.
  const uint8_t high = Read8(linear + 1);
  return static_cast<uint16_t>(low | (high << 8));
}

void Memory::Write16(uint32_t linear, uint16_t value) {
  linear &= kSize - 1;
  if (IsPlainWord(linear)) {
    ram_[linear] = static_cast<uint8_t>(value & 0xFF);
    ram_[linear + 1] = static_cast<uint8_t>(value >> 8);
    return;
  }
  if (video_ != nullptr && IsVideoWord(linear)) {
    const std::array<uint8_t, 2> bytes{static_cast<uint8_t>(value & 0xFF),
                                       static_cast<uint8_t>(value >> 8)};
    video_->WriteBytes(linear, bytes);
    return;
  }
  Write8(linear, static_cast<uint8_t>(value & 0xFF));
  Write8(linear + 1, static_cast<uint8_t>(value >> 8));
}

std::span<uint8_t> Memory::PlainRunToWrite(FarPointer p, size_t size) {
  if (!IsPlainRun(p, size)) return {};
  return {&ram_[p.Linear()], size};
}

void Memory::ReadBlock(FarPointer p, std::span<uint8_t> to) {
  if (IsPlainRun(p, to.size())) {
    const uint32_t first = p.Linear();
    const uint32_t last = first + static_cast<uint32_t>(to.size()) - 1;
    for (auto& observer : observers_) {
      // An empty run has `last` = first - 1, which wraps at address 0, hence the check. An
      // overlapping observer is called once per run, before anything is copied.
      if (!to.empty() && first <= observer.last && last >= observer.first) observer.before_read();
    }
    std::copy_n(&ram_[first], to.size(), to.begin());
    return;
  }
  if (video_ != nullptr && IsVideoRun(p, to.size())) {
    video_->ReadBytes(p.Linear(), to);
    return;
  }
  for (size_t i = 0; i < to.size(); ++i) to[i] = Read8(p + static_cast<uint16_t>(i));
}

void Memory::WriteBlock(FarPointer p, std::span<const uint8_t> from) {
  if (IsPlainRun(p, from.size())) {
    std::copy(from.begin(), from.end(), &ram_[p.Linear()]);
    return;
  }
  if (video_ != nullptr && IsVideoRun(p, from.size())) {
    video_->WriteBytes(p.Linear(), from);
    return;
  }
  for (size_t i = 0; i < from.size(); ++i) Write8(p + static_cast<uint16_t>(i), from[i]);
}

void Memory::WriteRows(FarPointer p, uint16_t pitch, const ByteRows& rows) {
  if (rows.count == 0) return;
  // Bytes from the first row's start to the last row's end: 25 rows of 10 at pitch 160 give 24 *
  // 160 + 10 = 3850. Without the return above, a count of 0 would wrap.
  const size_t reach = (rows.count - 1) * size_t{pitch} + rows.width;
  if (video_ != nullptr && IsVideoRun(p, reach)) {
    video_->WriteRows(p.Linear(), pitch, rows);
    return;
  }
  for (size_t i = 0; i < rows.count; ++i) {
    WriteBlock(p + static_cast<uint16_t>(i * pitch), rows.Row(i));
  }
}

}  // namespace pc
