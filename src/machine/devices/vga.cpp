#include "machine/devices/vga.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "machine/machine_log.h"

namespace pc {

namespace {

// Sequencer and graphics controller register numbers (IBM VGA technical reference).
constexpr uint8_t kSeqMapMask = 0x02;
constexpr uint8_t kSeqMemoryMode = 0x04;
constexpr uint8_t kGcReadMapSelect = 0x04;
constexpr uint8_t kGcMode = 0x05;
constexpr uint8_t kGcMiscellaneous = 0x06;
constexpr uint8_t kAttrModeControl = 0x10;
constexpr uint8_t kAttrModeBlink = 0x08;
constexpr uint8_t kCrtcCursorStart = 0x0A;
constexpr uint8_t kCrtcCursorEnd = 0x0B;
constexpr uint8_t kCrtcCursorHigh = 0x0E;
constexpr uint8_t kCrtcCursorLow = 0x0F;
constexpr uint8_t kCursorOff = 0x20;
constexpr int kShapesPlane = 2;  // the character generator

// Input status register 1 (3DAh): bit 3 vertical retrace, bit 0 display disabled.
constexpr uint8_t kStatusVerticalRetrace = 0x08;
constexpr uint8_t kStatusDisplayDisabled = 0x01;

// The text modes refresh at 70 Hz; vertical retrace takes a short part of each frame.
constexpr HostLink::Duration kFramePeriod{1'000'000'000 / 70};
// With integer division a frame is 14285714 ns and its retrace the last 892857 ns, so retrace
// starts 13392857 ns into the frame.
constexpr HostLink::Duration kRetraceLength{kFramePeriod / 16};

// Memory map select (graphics controller Miscellaneous bits 2-3): base and size of the window.
struct Window {
  uint32_t base;
  uint32_t size;
};
// Indexed by the two-bit field itself: 0Eh in Miscellaneous gives entry 3, the window at B8000,
// and 0Ah gives entry 2, at B0000.
constexpr std::array<Window, 4> kWindows{
    {{0xA0000, 0x20000}, {0xA0000, 0x10000}, {0xB0000, 0x8000}, {0xB8000, 0x8000}}};

// Sixteen bytes of a plane or of a run of pairs, worked on as two words at once.
using Lanes = uint64_t __attribute__((vector_size(16)));
constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
constexpr Lanes kEvenLanes = {kEvenBytes, kEvenBytes};
constexpr uint32_t kChainedOffsets = 0xFFFE;  // chaining drops bit 0 of a plane's offset

template <typename Word>
Word Load(const void* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}
template <typename Word>
void Store(void* to, Word word) {
  std::memcpy(to, &word, sizeof word);
}

// Text mode's character and attribute pairs a word at a time (a word of Lanes, or of 64 bits),
// where they do not wrap around the planes' end: each pair lands at one even offset, the
// character in the even plane and the attribute in the odd one, so a plane's word keeps its odd
// bytes and takes its even ones from the run (the attributes' shifted down by one). Returns how
// many bytes it took; `changed` gathers the bits that changed.
template <typename Word>
size_t PutPairWords(std::span<const uint8_t> run, uint8_t* characters, uint8_t* attributes,
                    Word& changed) {
  static_assert(std::endian::native == std::endian::little);
  const Word even = Word{} | kEvenBytes;
  size_t i = 0;
  for (; i + sizeof(Word) <= run.size(); i += sizeof(Word)) {
    const auto pairs = Load<Word>(run.data() + i);
    const auto old_characters = Load<Word>(characters + i);
    const auto old_attributes = Load<Word>(attributes + i);
    // The bits of the even bytes that the run changes, flipped.
    const Word new_characters_bits = (old_characters ^ pairs) & even;
    const Word new_attributes_bits = (old_attributes ^ (pairs >> 8)) & even;
    changed |= new_characters_bits | new_attributes_bits;
    Store(characters + i, old_characters ^ new_characters_bits);
    Store(attributes + i, old_attributes ^ new_attributes_bits);
  }
  return i;
}

// Pairs from `offset` on (chained odd/even): each even-odd pair of bytes, a character and its
// attribute, goes to one offset of the even and the odd plane; where the run does not wrap
// around the planes' end, sixteen and then eight bytes at a time. Returns whether any byte
// changed.
bool PutPairs(uint8_t* even_plane, uint8_t* odd_plane, uint32_t offset,
              std::span<const uint8_t> run) {
  uint8_t differences = 0;
  const auto put = [&differences](uint8_t& cell, uint8_t value) {
    differences |= cell ^ value;
    cell = value;
  };
  size_t i = 0;
  if ((offset & 1) != 0 && !run.empty()) put(odd_plane[offset++ & kChainedOffsets], run[i++]);
  if (offset + (run.size() - i) <= Vga::kPlaneSize) {
    Lanes changed_lanes = {};
    uint64_t changed = 0;
    size_t taken =
        PutPairWords(run.subspan(i), even_plane + offset, odd_plane + offset, changed_lanes);
    taken += PutPairWords(run.subspan(i + taken), even_plane + offset + taken,
                          odd_plane + offset + taken, changed);
    differences |= (changed_lanes[0] | changed_lanes[1] | changed) != 0 ? 1 : 0;
    i += taken;
    offset += static_cast<uint32_t>(taken);
  }
  for (; i + 1 < run.size(); i += 2, offset += 2) {
    put(even_plane[offset & kChainedOffsets], run[i]);
    put(odd_plane[offset & kChainedOffsets], run[i + 1]);
  }
  if (i < run.size()) put(even_plane[offset & kChainedOffsets], run[i]);
  return differences != 0;
}

// The other way: `pairs` pairs from even offsets on, where they do not wrap, eight at a time,
// each made of the even plane's byte and the odd plane's. Returns how many pairs it took.
size_t TakePairWords(const uint8_t* characters, const uint8_t* attributes, uint8_t* into,
                     size_t pairs) {
  constexpr size_t kPairs = sizeof(Lanes) / 2;
  size_t i = 0;
  for (; i + kPairs <= pairs; i += kPairs) {
    const Lanes words = (Load<Lanes>(characters + 2 * i) & kEvenLanes) |
                        ((Load<Lanes>(attributes + 2 * i) & kEvenLanes) << 8);
    Store(into + 2 * i, words);
  }
  return i;
}

}  // namespace

Vga::Vga(HostLink& host, MachineLog& log, const GlyphRenderings& renderings)
    : host_(host), log_(log), renderings_(renderings) {
  ProgramTextMode(false);
}

uint8_t Vga::ReadByte(uint32_t linear) {
  uint8_t value = 0;
  ReadBytes(linear, std::span(&value, 1));
  return value;
}

void Vga::ReadBytes(uint32_t linear, std::span<uint8_t> into) {
  const Window window = kWindows[(graphics_.miscellaneous >> 2) & 0x03];
  if (OddEvenReads() && ChainOddEven() && (graphics_.read_map_select & 0x02u) == 0 &&
      linear >= window.base && uint64_t{linear} + into.size() <= window.base + window.size) {
    // Text mode as the video BIOS sets it, the run wholly inside the window.
    TakePairs(linear - window.base, into);
    return;
  }
  // With chaining, address bit 0 no longer addresses memory within the plane.
  const uint32_t offset_mask = ChainOddEven() ? 0xFFFEu : 0xFFFFu;
  // With odd/even reads address bit 0 picks the plane of the pair that Read Map Select names.
  const std::array<const uint8_t*, 2> plane_by_parity =
      OddEvenReads()
          ? std::array<const uint8_t*, 2>{planes_[graphics_.read_map_select & 0x02u].data(),
                                          planes_[(graphics_.read_map_select & 0x02u) | 1u].data()}
          : std::array<const uint8_t*, 2>{planes_[graphics_.read_map_select & 0x03u].data(),
                                          planes_[graphics_.read_map_select & 0x03u].data()};
  for (size_t i = 0; i < into.size(); ++i) {
    const uint32_t address = linear + static_cast<uint32_t>(i);
    if (address < window.base || address >= window.base + window.size) {
      into[i] = 0xFF;  // outside the window nothing answers
      continue;
    }
    const uint32_t offset = address - window.base;
    into[i] = plane_by_parity[offset & 1][offset & offset_mask];
  }
}

// Bytes from `offset` on, each from plane 0 at an even offset and from plane 1 at an odd one,
// at the offset without its bit 0; where they do not wrap, sixteen at a time.
void Vga::TakePairs(uint32_t offset, std::span<uint8_t> into) const {
  const std::array<const uint8_t*, 2> plane_by_parity{planes_[0].data(), planes_[1].data()};
  size_t i = 0;
  if ((offset & 1) != 0 && !into.empty())
    into[i++] = plane_by_parity[1][offset++ & kChainedOffsets];
  if (offset + (into.size() - i) <= kPlaneSize) {
    const size_t taken = 2 * TakePairWords(plane_by_parity[0] + offset, plane_by_parity[1] + offset,
                                           into.data() + i, (into.size() - i) / 2);
    i += taken;
    offset += static_cast<uint32_t>(taken);
  }
  for (; i < into.size(); ++i, ++offset) {
    into[i] = plane_by_parity[offset & 1][offset & kChainedOffsets];
  }
}

void Vga::WriteByte(uint32_t linear, uint8_t value) {
  WriteBytes(linear, std::span(&value, 1));
}

void Vga::WriteBytes(uint32_t linear, std::span<const uint8_t> bytes) {
  const Window window = kWindows[(graphics_.miscellaneous >> 2) & 0x03];
  const uint64_t first = std::max<uint64_t>(linear, window.base);
  const uint64_t end =
      std::min<uint64_t>(uint64_t{linear} + bytes.size(), window.base + window.size);
  if (first >= end) return;
  auto offset = static_cast<uint32_t>(first - window.base);
  const auto run = bytes.subspan(first - linear, end - first);
  const uint8_t enabled = sequencer_.map_mask & 0x0F;
  if (enabled == 0x03 && OddEvenWrites() && ChainOddEven()) {
    // Text mode as the BIOS sets it: characters to plane 0, attributes to plane 1.
    if (PutPairs(planes_[0].data(), planes_[1].data(), offset, run)) ++change_count_;
    return;
  }
  // Even addresses reach planes 0 and 2, odd ones planes 1 and 3 (sequencer odd/even); with
  // chaining (graphics controller) both land at the even offset within their plane.
  const std::array<unsigned, 2> planes_by_parity =
      OddEvenWrites() ? std::array<unsigned, 2>{enabled & 0x05u, enabled & 0x0Au}
                      : std::array<unsigned, 2>{enabled, enabled};
  const uint32_t offset_mask = ChainOddEven() ? kChainedOffsets : 0xFFFFu;
  // Kept in locals: the compiler must otherwise assume that every byte written may change them.
  std::array<uint8_t*, kPlaneCount> plane_bytes{};
  for (int plane = 0; plane < kPlaneCount; ++plane) plane_bytes[plane] = planes_[plane].data();
  // The change count grows once for a block that changes anything.
  uint8_t differences = 0;
  const auto put = [&differences](uint8_t& cell, uint8_t value) {
    differences |= cell ^ value;
    cell = value;
  };
  const auto at_most_one = [](unsigned planes) { return (planes & (planes - 1)) == 0; };
  if (at_most_one(planes_by_parity[0]) && at_most_one(planes_by_parity[1])) {
    // At most one plane for each parity, as in text mode and while the glyphs are loaded: one
    // look-up per byte.
    std::array<uint8_t*, 2> target{};
    for (size_t parity = 0; parity < 2; ++parity) {
      const unsigned plane = planes_by_parity[parity];
      target[parity] =
          plane != 0 ? plane_bytes[static_cast<size_t>(std::countr_zero(plane))] : nullptr;
    }
    if (target[0] != nullptr && target[1] != nullptr && offset_mask == kChainedOffsets) {
      differences |= PutPairs(target[0], target[1], offset, run) ? 1 : 0;
    } else {
      for (const uint8_t value : run) {
        if (uint8_t* plane = target[offset & 1]) put(plane[offset & offset_mask], value);
        ++offset;
      }
    }
  } else {
    for (const uint8_t value : run) {
      for (unsigned planes = planes_by_parity[offset & 1]; planes != 0; planes &= planes - 1) {
        put(plane_bytes[static_cast<size_t>(std::countr_zero(planes))][offset & offset_mask],
            value);
      }
      ++offset;
    }
  }
  if (differences == 0) return;
  ++change_count_;
  if (((planes_by_parity[0] | planes_by_parity[1]) & (1u << kShapesPlane)) != 0) {
    ++shapes_change_count_;
  }
}

// Text mode's rows, wholly inside the window, are sorted into the two planes row by row with the
// decode done once; anything else goes as its rows' blocks would.
void Vga::WriteRows(uint32_t linear, uint32_t pitch, const ByteRows& rows) {
  if (rows.count == 0) return;
  const Window window = kWindows[(graphics_.miscellaneous >> 2) & 0x03];
  const uint64_t end = uint64_t{linear} + (rows.count - 1) * uint64_t{pitch} + rows.width;
  const bool text = (sequencer_.map_mask & 0x0F) == 0x03 && OddEvenWrites() && ChainOddEven();
  if (!text || linear < window.base || end > window.base + window.size) {
    MemoryMappedDevice::WriteRows(linear, pitch, rows);
    return;
  }
  bool changed = false;
  for (size_t i = 0; i < rows.count; ++i) {
    const auto offset = static_cast<uint32_t>(linear - window.base + i * pitch);
    changed |= PutPairs(planes_[0].data(), planes_[1].data(), offset, rows.Row(i));
  }
  if (changed) ++change_count_;
}

uint8_t Vga::In(uint16_t port) {
  switch (port) {
    case 0x3C1:
      // The modulo keeps any index a program may have written inside the array; the other register
      // files below do the same.
      return attribute_.registers[attribute_.index % attribute_.registers.size()];
    case 0x3C4:
      return sequencer_.index;
    case 0x3C5:
      // Registers that steer the memory decode have fields of their own; the rest are only kept so
      // that they read back as written.
      switch (sequencer_.index) {
        case kSeqMapMask:
          return sequencer_.map_mask;
        case kSeqMemoryMode:
          return sequencer_.memory_mode;
        default:
          return sequencer_.other[sequencer_.index % sequencer_.other.size()];
      }
    case 0x3CC:
      return miscellaneous_output_;
    case 0x3CE:
      return graphics_.index;
    case 0x3CF:
      switch (graphics_.index) {
        case kGcReadMapSelect:
          return graphics_.read_map_select;
        case kGcMode:
          return graphics_.mode;
        case kGcMiscellaneous:
          return graphics_.miscellaneous;
        default:
          return graphics_.other[graphics_.index % graphics_.other.size()];
      }
    case 0x3B4:
    // The monochrome (3Bx) and colour (3Dx) addresses reach the same registers, whichever mode is
    // set.
    case 0x3D4:
      return crtc_.index;
    case 0x3B5:
    case 0x3D5:
      return crtc_.registers[crtc_.index % crtc_.registers.size()];
    case 0x3BA:
    case 0x3DA:
      return ReadInputStatus();
    default:
      return 0xFF;
  }
}

void Vga::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C0:
      WriteAttribute(value);
      break;
    case 0x3C2:
      miscellaneous_output_ = value;
      break;
    case 0x3C4:
      sequencer_.index = value;
      break;
    case 0x3C5:
      switch (sequencer_.index) {
        case kSeqMapMask:
          sequencer_.map_mask = value;
          break;
        case kSeqMemoryMode:
          sequencer_.memory_mode = value;
          break;
        default:
          sequencer_.other[sequencer_.index % sequencer_.other.size()] = value;
          break;
      }
      break;
    case 0x3CE:
      graphics_.index = value;
      break;
    case 0x3CF:
      switch (graphics_.index) {
        case kGcReadMapSelect:
          graphics_.read_map_select = value;
          break;
        case kGcMode:
          graphics_.mode = value;
          break;
        case kGcMiscellaneous:
          graphics_.miscellaneous = value;
          break;
        default:
          graphics_.other[graphics_.index % graphics_.other.size()] = value;
          break;
      }
      break;
    case 0x3B4:
    case 0x3D4:
      crtc_.index = value;
      break;
    case 0x3B5:
    case 0x3D5:
      crtc_.registers[crtc_.index % crtc_.registers.size()] = value;
      // Counts as a change even if the value is the same, unlike a write to the planes.
      ++change_count_;
      break;
    default:
      log_.WarnOnce("VGA port not modelled");
      break;
  }
}

// One port takes index and value in turn. After a read of 3DAh has reset the turn, writing 10h and
// then 0Ch stores 0Ch in the mode control register.
void Vga::WriteAttribute(uint8_t value) {
  if (attribute_.expecting_index) {
    attribute_.index = value & 0x1F;
  } else {
    attribute_.registers[attribute_.index % attribute_.registers.size()] = value;
    ++change_count_;
  }
  attribute_.expecting_index = !attribute_.expecting_index;
}

bool Vga::InRetrace(HostLink::Duration now) const {
  return now % kFramePeriod >= kFramePeriod - kRetraceLength;
}

// The result is later than `now`, by less than a frame. At 20000000 ns the frame began at
// 14285714, so the next change is its retrace start at 27678571.
HostLink::Duration Vga::NextRetraceChange(HostLink::Duration now) const {
  const auto frame_start = now - now % kFramePeriod;
  const auto retrace_start = frame_start + kFramePeriod - kRetraceLength;
  return now < retrace_start ? retrace_start : frame_start + kFramePeriod;
}

uint8_t Vga::ReadInputStatus() {
  // Done on every read, before any wait: programs read this port to make sure the next write to
  // 3C0h is taken as an index.
  attribute_.expecting_index = true;
  auto now = host_.Now();
  bool retrace = InRetrace(now);
  // Reading the same value again within a frame is a program waiting for the bit to change:
  // wait on the host for that moment rather than let the program spin.
  if (last_status_read_ && now - *last_status_read_ < kFramePeriod &&
      retrace == last_retrace_bit_) {
    host_.WaitForInput(NextRetraceChange(now), HostLink::WaitKind::kRetracePoll);
    // The clock is read again rather than assumed to have reached the target, so the returned bit
    // matches the actual time even if the wait ended early.
    now = host_.Now();
    retrace = InRetrace(now);
  }
  // Stores the time after the wait, so a further read that finds the same bit waits for the next
  // change. For a loop awaiting retrace, a first read at 1 ms returns 0 and a second just after it
  // sleeps until about 13.39 ms.
  last_status_read_ = now;
  last_retrace_bit_ = retrace;
  return retrace ? (kStatusVerticalRetrace | kStatusDisplayDisabled) : 0;
}

// Sets only the registers below; the planes, the CRTC registers and the geometry keep their
// contents. Blink starts enabled, since both mode control values have bit 3 set.
void Vga::ProgramTextMode(bool monochrome) {
  sequencer_.map_mask = 0x03;
  sequencer_.memory_mode = 0x03;
  graphics_.read_map_select = 0x00;
  graphics_.mode = 0x10;
  graphics_.miscellaneous = monochrome ? 0x0A : 0x0E;
  attribute_.registers[kAttrModeControl] = monochrome ? 0x0E : 0x0C;
  miscellaneous_output_ = monochrome ? 0x66 : 0x67;
  ++change_count_;
}

void Vga::SetBlink(bool enabled) {
  uint8_t& mode = attribute_.registers[kAttrModeControl];
  // Changes bit 3 alone, so the monochrome and other mode bits survive.
  mode = static_cast<uint8_t>(enabled ? (mode | kAttrModeBlink) : (mode & ~kAttrModeBlink));
  ++change_count_;
}

void Vga::SetCursorShape(uint8_t start_register, uint8_t end_register) {
  crtc_.registers[kCrtcCursorStart] = start_register;
  crtc_.registers[kCrtcCursorEnd] = end_register;
  ++change_count_;
}

void Vga::SetCursorLocation(uint16_t cell) {
  // Split over two registers that cursor() joins again: cell 0150h is stored as 01h and 50h.
  crtc_.registers[kCrtcCursorHigh] = static_cast<uint8_t>(cell >> 8);
  crtc_.registers[kCrtcCursorLow] = static_cast<uint8_t>(cell & 0xFF);
  ++change_count_;
}

void Vga::SetGeometry(const TextGeometry& geometry) {
  if (geometry.character_height != geometry_.character_height) ++shapes_change_count_;
  geometry_ = geometry;
  ++change_count_;
}

uint8_t Vga::CharacterAt(int cell) const {
  // A character and its attribute share one even offset in planes 0 and 1, hence the doubling:
  // cell 81 is at offset 162. The mask wraps large cells within the 64 KiB plane.
  return planes_[0][(cell * 2) & 0xFFFF];
}
uint8_t Vga::AttributeAt(int cell) const {
  return planes_[1][(cell * 2) & 0xFFFF];
}

// The cells wrap round the planes' end; they are read as runs that do not, whose offsets need no
// masking one by one, eight cells at a time.
void Vga::ReadCells(int first, std::span<CellCode> into) const {
  const uint8_t* characters = planes_[0].data();
  const uint8_t* attributes = planes_[1].data();
  auto offset = static_cast<uint32_t>(first * 2) & (kPlaneSize - 1);
  while (!into.empty()) {
    const size_t run = std::min<size_t>(into.size(), (kPlaneSize - offset) / 2);
    static_assert(sizeof(CellCode) == 2);
    const size_t taken = TakePairWords(characters + offset, attributes + offset,
                                       reinterpret_cast<uint8_t*>(into.data()), run);
    for (size_t i = taken; i < run; ++i) {
      into[i] = {characters[offset + 2 * i], attributes[offset + 2 * i]};
    }
    into = into.subspan(run);
    offset = 0;
  }
}

// Returns a copy, so later writes to plane 2 do not alter it. Slots lie back to back from offset
// 0, one for each character code.
std::array<uint8_t, Vga::kGlyphSlotBytes> Vga::GlyphSlot(uint8_t code) const {
  std::array<uint8_t, kGlyphSlotBytes> slot{};
  const uint32_t start = uint32_t{code} * kGlyphSlotBytes;
  for (int row = 0; row < kGlyphSlotBytes; ++row) slot[row] = planes_[2][start + row];
  return slot;
}

std::span<const uint8_t> Vga::Plane(int plane) const {
  return planes_[plane];
}
std::span<uint8_t> Vga::MutablePlane(int plane) {
  if (plane == kShapesPlane) ++shapes_change_count_;
  return planes_[plane];
}

bool Vga::blink_enabled() const {
  return (attribute_.registers[kAttrModeControl] & kAttrModeBlink) != 0;
}

Vga::Cursor Vga::cursor() const {
  const int location = (crtc_.registers[kCrtcCursorHigh] << 8) | crtc_.registers[kCrtcCursorLow];
  // Falls back to 80 so that an unset geometry cannot cause a division by zero. Location 336 with
  // 80 columns is row 4, column 16.
  const int columns = geometry_.columns > 0 ? geometry_.columns : 80;
  Cursor cursor;
  cursor.row = location / columns;
  cursor.column = location % columns;
  // The low five bits hold the scan line; bit 5 of the start register is the separate off switch
  // tested below.
  cursor.start_line = crtc_.registers[kCrtcCursorStart] & 0x1F;
  cursor.end_line = crtc_.registers[kCrtcCursorEnd] & 0x1F;
  cursor.visible = (crtc_.registers[kCrtcCursorStart] & kCursorOff) == 0;
  return cursor;
}

}  // namespace pc
