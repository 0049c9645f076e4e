/*
 * Serves reads from decoded_, refilling it through Decode only once given_ has reached its end.
 */
#include "machine/dos/utf8_text_reader.h"

#include <algorithm>

namespace pc {

DosResult Utf8TextReader::Decode(size_t bytes_asked, const HostRead& read_host) {
  decoded_.clear();
  given_ = 0;
  raw_.resize(bytes_asked);
  // A lone lead byte or a byte order mark decodes to nothing, and a count of 0 would pass for the
  // end of the file, so reading goes on.
  while (decoded_.empty() && !ended_) {
    const DosResult read = read_host(raw_);
    if (!read.ok()) return read;
    ended_ = read.value == 0;
    if (ended_) {
      decoder_.Finish(decoded_);
    } else {
      decoder_.Decode(std::span(raw_).first(read.value), decoded_);
    }
  }
  return DosResult::Ok(0);
}

DosResult Utf8TextReader::Read(std::span<uint8_t> into, const HostRead& read_host) {
  if (into.empty()) return DosResult::Ok(0);
  if (given_ == decoded_.size()) {
    const DosResult decoded = Decode(into.size(), read_host);
    if (!decoded.ok()) return decoded;
  }
  // A tab at column 0 read with room for 1 byte leaves 7 blanks for later reads.
  const size_t count = std::min(into.size(), decoded_.size() - given_);
  std::copy_n(decoded_.begin() + static_cast<std::ptrdiff_t>(given_), count, into.begin());
  given_ += count;
  return DosResult::Ok(static_cast<uint32_t>(count));
}

}  // namespace pc
