#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// A text file of the run-time, opened for reading and read line by line through DOS (INT 21h
// 3Dh, 3Fh, 3Eh) into a buffer in conventional memory that DOS hands out (48h, 49h).
//
// A line ends at CR, at CR LF (one line end) or at LF alone, since host text files end their
// lines with LF. Ctrl-Z (1Ah) ends the text: it and everything behind it are never read. A last
// line without a line end is read up to the end of the file; a file ending with a line end
// gives no empty line behind it. Bytes are taken as they are.
//
// A line is read for at most kLongestLine bytes: the text ends there, as if the rest of that
// line had been skipped to its end and nothing followed it. So no read of a file runs on
// without end, whatever it holds (a file of terabytes with no line end, /proc/self/pagemap).
//
// Every DOS error ends the process as run-time error <DOS error code>, as the run-time's I/O
// checking does: 2 when the file does not exist, 3 when its directory does not, 5 when access
// is denied (a directory, say). Using a file that is not open is run-time error 103.
class TextFile {
 public:
  // Bytes asked of DOS per read.
  static constexpr uint16_t kBufferSize = 8192;
  static constexpr size_t kLongestLine = 16 * 1024 * 1024;
  static constexpr int kFileNotOpen = 103;

  TextFile() = default;
  ~TextFile();  // closes the file if it is still open, without ending the process on an error
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens `path` (a host path, as DOS takes it) for reading; closes the open file first.
  void Open(std::string_view path);
  // The same, but an error in opening comes back as its DOS error code (0 when the file is
  // open) for the caller to report, with no file open.
  [[nodiscard]] uint16_t TryOpen(std::string_view path);
  bool IsOpen() const { return handle_ != 0; }

  // Whether the text has ended: the end of the file, or the next character is a Ctrl-Z.
  bool Eof();

  // The next line, or nothing at the end of the text (where Eof is true): keeps its first
  // `max_chars` characters, skips the rest of the line and consumes the line end. The line is
  // not copied where it can be helped: it is as it stands in the buffer, valid until the next
  // read, or where it spans buffers, assembled in `spill`, whose room is kept from one line to
  // the next. A line standing whole in the buffer needs no test for the end beside it.
  std::optional<std::string_view> NextLine(size_t max_chars, std::string& spill) {
    // The common case, kept here whole: the line stands in the buffer, ended by an LF before
    // the next CR or Ctrl-Z.
    if (position_ < plain_end_) {
      const uint8_t* begin = bytes_.data() + position_;
      if (const void* line_feed = std::memchr(begin, '\n', plain_end_ - position_)) {
        const auto length = static_cast<size_t>(static_cast<const uint8_t*>(line_feed) - begin);
        position_ += length + 1;
        return std::string_view(reinterpret_cast<const char*>(begin), std::min(length, max_chars));
      }
    }
    return LineOrEnd(max_chars, spill);
  }
  // The next line as a copy; at the end of the text an empty line.
  std::string ReadLine(size_t max_chars);

  void Close();

 private:
  // Reads the next buffer's worth from DOS; false at the end of the file.
  bool Fill();
  // Whether a character is left before the end of the file, reading on when the buffer is
  // used up.
  bool HasCharacter();
  // The first CR, LF or Ctrl-Z from the next character on, or the buffer's end.
  const uint8_t* FindLineOrTextEnd();
  // NextLine where the line does not stand whole in the buffer before a CR or Ctrl-Z.
  std::optional<std::string_view> LineOrEnd(size_t max_chars, std::string& spill);
  // The next line of a text that has not ended, whatever ends it and wherever it stands.
  std::string_view AnyLine(size_t max_chars, std::string& spill);
  // Where the CR or the Ctrl-Z found first stands.
  void NotePlainEnd() { plain_end_ = std::min(next_carriage_return_, next_end_of_text_); }
  void ReleaseBuffer();
  void CheckOpen() const;

  uint16_t handle_ = 0;         // the DOS handle; 0 (never a file's) while closed
  uint16_t segment_ = 0;        // the DOS memory block that holds the buffer
  std::vector<uint8_t> bytes_;  // the buffer's bytes as DOS last read them
  size_t position_ = 0;         // the next character in bytes_
  // Where in bytes_ the next CR and the next Ctrl-Z were found (its size when there is none);
  // looked for again once the read has passed them.
  size_t next_carriage_return_ = 0;
  size_t next_end_of_text_ = 0;
  // The nearer of the two; 0 while no file is open, so that a closed file never has a line
  // standing in its buffer.
  size_t plain_end_ = 0;
  bool file_ended_ = false;
  bool text_cut_ = false;  // a line ran past kLongestLine
};

}  // namespace pc
