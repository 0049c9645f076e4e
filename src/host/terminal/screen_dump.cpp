/*
 * Renders a frame as plain text and stores it in a file named by the environment. The text goes to
 * a sibling file that is then renamed over the target, so a failed open or write leaves the
 * earlier dump in place, and the caller isn't told.
 */
#include "host/terminal/screen_dump.h"

#include <cstdio>
#include <cstdlib>

namespace host {

std::optional<ScreenDump> ScreenDump::FromEnvironment() {
  const char* path = std::getenv("VIEWER_SCREEN_DUMP");
  // An empty value counts as unset.
  if (path == nullptr || *path == '\0') return std::nullopt;
  return ScreenDump(path);
}

void ScreenDump::Write(const Frame& frame) const {
  const std::string next = path_ + ".new";
  const std::string text = ScreenDumpText(frame);
  // The C library's streams: the C++ ones would link the locale machinery into the program, and
  // with it work for the dynamic loader and pages touched at every start.
  std::FILE* out = std::fopen(next.c_str(), "wb");
  if (out == nullptr) return;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Closing comes first in the test so that a short write still closes the stream; its result
  // counts because buffered bytes may fail only then.
  if (std::fclose(out) != 0 || !written) return;
  std::rename(next.c_str(), path_.c_str());
}

std::string ScreenDumpText(const Frame& frame) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const TerminalCursor& cursor = frame.cursor;
  std::string text = std::to_string(frame.rows) + ' ' + std::to_string(frame.columns) + ' ' +
                     (frame.colours.blink_enabled ? '1' : '0') + ' ' +
                     std::to_string(cursor.visible ? cursor.row : -1) + ' ' +
                     std::to_string(cursor.visible ? cursor.column : -1) + '\n';
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) {
      const Pen& pen = frame.At(column, row).pen();
      if (column > 0) text += ' ';
      // High digit first: attribute 0x1F drawn reversed gives "1Fr".
      text += kHex[pen.attribute >> 4];
      text += kHex[pen.attribute & 0x0F];
      if (pen.reverse) text += 'r';
    }
    text += '\n';
  }
  for (int row = 0; row < frame.rows; ++row) {
    // Texts are joined without separators and may take several bytes, so a line can be longer than
    // the column count.
    for (int column = 0; column < frame.columns; ++column) text += frame.At(column, row).text();
    text += '\n';
  }
  return text;
}

}  // namespace host
