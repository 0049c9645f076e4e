#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "machine/dos/dos_errors.h"
#include "machine/pc.h"
#include "runtime/runtime.h"

namespace pc {

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kEndOfText = 0x1A;  // Ctrl-Z

// The first `c` in [begin, end), or end; memchr goes at memory speed. An empty buffer may have
// no storage at all, which memchr must not be given.
const uint8_t* Find(const uint8_t* begin, const uint8_t* end, uint8_t c) {
  if (begin == end) return end;
  const void* found = std::memchr(begin, c, static_cast<size_t>(end - begin));
  return found != nullptr ? static_cast<const uint8_t*>(found) : end;
}

Registers CallDos(uint8_t function, Registers regs) {
  regs.set_ah(function);
  Intr(0x21, regs);
  return regs;
}

// Calls DOS and ends the process with its error, if it gives one.
Registers CallDosChecked(uint8_t function, Registers regs) {
  regs = CallDos(function, regs);
  if (regs.carry()) RunError(regs.ax);
  return regs;
}

uint16_t Paragraphs(size_t bytes) {
  return static_cast<uint16_t>((bytes + 15) / 16);
}

}  // namespace

TextFile::~TextFile() {
  if (!IsOpen() || !MachineExists()) return;
  CallDos(0x3E, Registers{.bx = handle_});
  ReleaseBuffer();
}

void TextFile::Open(std::string_view path) {
  const uint16_t error = TryOpen(path);
  if (error != 0) RunError(error);
}

uint16_t TextFile::TryOpen(std::string_view path) {
  if (IsOpen()) Close();
  // The buffer holds the path for the open call first; a path must fit in one segment.
  const size_t buffer_bytes = std::max<size_t>(path.size() + 1, kBufferSize);
  if (buffer_bytes > 0xFFF0) return dos_error::kPathNotFound;
  const Registers allocated = CallDos(0x48, Registers{.bx = Paragraphs(buffer_bytes)});
  if (allocated.carry()) return allocated.ax;
  segment_ = allocated.ax;
  for (size_t i = 0; i < path.size(); ++i) {
    Poke8({segment_, static_cast<uint16_t>(i)}, static_cast<uint8_t>(path[i]));
  }
  Poke8({segment_, static_cast<uint16_t>(path.size())}, 0);

  const Registers opened = CallDos(0x3D, Registers{.ax = 0x0000, .dx = 0, .ds = segment_});
  if (opened.carry()) {
    ReleaseBuffer();
    return opened.ax;
  }
  handle_ = opened.ax;
  bytes_.clear();
  position_ = next_carriage_return_ = next_end_of_text_ = plain_end_ = 0;
  file_ended_ = false;
  text_cut_ = false;
  return 0;
}

bool TextFile::Fill() {
  if (file_ended_) return false;
  const Registers read =
      CallDosChecked(0x3F, Registers{.bx = handle_, .cx = kBufferSize, .dx = 0, .ds = segment_});
  bytes_.resize(read.ax);
  PeekBlock({segment_, 0}, bytes_);
  position_ = 0;
  const uint8_t* begin = bytes_.data();
  const uint8_t* end = begin + bytes_.size();
  next_carriage_return_ = static_cast<size_t>(Find(begin, end, kCarriageReturn) - begin);
  next_end_of_text_ = static_cast<size_t>(Find(begin, end, kEndOfText) - begin);
  NotePlainEnd();
  file_ended_ = read.ax == 0;
  return !file_ended_;
}

// Host files end their lines with LF and hold no CR or Ctrl-Z: each of those two is looked for
// again only once the one found before is passed, so a buffer without them is searched for
// them once, and each line then only for its LF.
const uint8_t* TextFile::FindLineOrTextEnd() {
  const uint8_t* begin = bytes_.data() + position_;
  const uint8_t* end = bytes_.data() + bytes_.size();
  const auto next = [&](size_t& at, uint8_t c) {
    if (at < position_) at = static_cast<size_t>(Find(begin, end, c) - bytes_.data());
    return bytes_.data() + at;
  };
  const uint8_t* carriage_return = next(next_carriage_return_, kCarriageReturn);
  const uint8_t* end_of_text = next(next_end_of_text_, kEndOfText);
  NotePlainEnd();
  return Find(begin, std::min(carriage_return, end_of_text), kLineFeed);
}

bool TextFile::HasCharacter() {
  return !text_cut_ && (position_ < bytes_.size() || Fill());
}

bool TextFile::Eof() {
  CheckOpen();
  return !HasCharacter() || bytes_[position_] == kEndOfText;
}

std::string TextFile::ReadLine(size_t max_chars) {
  std::string spill;
  return std::string(NextLine(max_chars, spill).value_or(std::string_view()));
}

std::optional<std::string_view> TextFile::LineOrEnd(size_t max_chars, std::string& spill) {
  if (Eof()) return std::nullopt;
  return AnyLine(max_chars, spill);
}

std::string_view TextFile::AnyLine(size_t max_chars, std::string& spill) {
  spill.clear();
  bool spilled = false;   // whether the line began in a buffer read before this one
  size_t line_bytes = 0;  // read of the line so far, kept or skipped
  while (HasCharacter()) {
    const uint8_t* begin = bytes_.data() + position_;
    const uint8_t* stop = FindLineOrTextEnd();
    const size_t room = max_chars - std::min(max_chars, spill.size());
    const std::string_view part(reinterpret_cast<const char*>(begin),
                                std::min(static_cast<size_t>(stop - begin), room));
    position_ = static_cast<size_t>(stop - bytes_.data());
    line_bytes += static_cast<size_t>(stop - begin);
    if (position_ == bytes_.size()) {  // the line goes on in the next buffer
      spill.append(part);
      spilled = true;
      text_cut_ = line_bytes >= kLongestLine;
      continue;
    }
    const uint8_t end = *stop;
    if (end == kEndOfText) return spilled ? spill.append(part) : part;  // the text stays ended
    ++position_;
    if (end == kCarriageReturn && position_ == bytes_.size()) {
      // The LF that may follow is in the next buffer, whose reading overwrites `part`.
      spill.append(part);
      if (HasCharacter() && bytes_[position_] == kLineFeed) ++position_;
      return spill;
    }
    if (end == kCarriageReturn && bytes_[position_] == kLineFeed) ++position_;
    return spilled ? spill.append(part) : part;
  }
  return spill;
}

void TextFile::Close() {
  CheckOpen();
  const uint16_t handle = handle_;
  handle_ = 0;
  plain_end_ = 0;
  CallDosChecked(0x3E, Registers{.bx = handle});
  ReleaseBuffer();
}

void TextFile::ReleaseBuffer() {
  CallDos(0x49, Registers{.es = segment_});
  segment_ = 0;
}

void TextFile::CheckOpen() const {
  if (!IsOpen()) RunError(kFileNotOpen);
}

}  // namespace pc
