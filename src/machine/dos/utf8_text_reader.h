#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "machine/dos/dos_files.h"
#include "machine/dos/utf8_text_decoder.h"

namespace pc {

// The reads of one file as UTF-8 text: each read gives what the decoder made of the host's
// bytes, at most as many bytes as asked for, and keeps the rest for the next. A read waits on
// the host only while nothing decoded is left to give.
class Utf8TextReader {
 public:
  // One read of the host file into the bytes given: the count read, 0 at its end, or its error.
  using HostRead = std::function<DosResult(std::span<uint8_t>)>;

  DosResult Read(std::span<uint8_t> into, const HostRead& read_host);
  // Forgets what was decoded and not yet read, after the file position moved.
  void Restart() { *this = Utf8TextReader(); }

 private:
  // Reads and decodes until something is decoded or the file has ended.
  DosResult Decode(size_t bytes_asked, const HostRead& read_host);

  Utf8TextDecoder decoder_;
  std::vector<uint8_t> raw_;  // the host's bytes of the last read, its room kept
  std::vector<uint8_t> decoded_;
  size_t given_ = 0;  // how many of decoded_ were read
  bool ended_ = false;
};

}  // namespace pc
