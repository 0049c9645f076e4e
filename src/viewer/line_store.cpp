#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "look/str_collection.h"
#include "platform/base/memory.h"
#include "runtime/full_path.h"
#include "runtime/runtime.h"
#include "runtime/text_file.h"
#include "viewer/line_indicator.h"
#include "viewer/viewer_dialog.h"
#include "viewer/viewer_interior.h"

namespace {

// The line table takes room for every line a file may keep at its first insertion.
constexpr int kLinesDelta = MaxLines;

// How a read of the lines ended.
enum class ReadEnd { kEndOfText, kTooManyLines, kOutOfMemory };

struct ReadResult {
  ReadEnd end = ReadEnd::kEndOfText;
  int longest = 0;
};

// A line's text as the line store keeps it: nullptr for an empty line, else a heap string of
// exactly its length and one byte, taken with MemAlloc (nullptr when that refuses). Kept to this
// file, so that the compiler may build it into the loop that reads the lines.
PString NewLineStr(std::string_view s) {
  if (s.empty()) return nullptr;
  const std::size_t length = std::min(s.size(), MaxStringLength);
  auto* block = static_cast<uint8_t*>(MemAlloc(length + 1));
  if (block == nullptr) return nullptr;
  block[0] = static_cast<uint8_t>(length);
  // A copy of a length known to be short the compiler makes a string instruction, which takes
  // longer to start than the library's copy takes for a whole line; the library's memmove is
  // that same copy, and is never made inline.
  std::memmove(block + 1, s.data(), length);
  return block;
}

ReadResult ReadLines(pc::TextFile& file, TStrCollection& lines) {
  ReadResult result;
  std::string spill;
  // The limit is tested before a line is read, so that DOS is asked for no more than the lines
  // kept and, after the last of them, whether the text goes on.
  while (lines.Count < MaxLines) {
    const std::optional<std::string_view> line = file.NextLine(MaxLineLength, spill);
    if (!line) return result;
    const PString text = NewLineStr(*line);
    if (text == nullptr && !line->empty()) return {ReadEnd::kOutOfMemory, result.longest};
    lines.Insert(text);
    result.longest = std::max(result.longest, static_cast<int>(line->size()));
  }
  if (!file.Eof()) result.end = ReadEnd::kTooManyLines;
  return result;
}

}  // namespace

TViewerInterior::TViewerInterior(const TRect& bounds, TScrollBar* aHScrollBar,
                                 TScrollBar* aVScrollBar, TLineIndicator* aIndicator,
                                 std::string_view aFileName)
    : TScroller(bounds, aHScrollBar, aVScrollBar),
      Indicator(aIndicator),
      Lines(new TStrCollection(0, kLinesDelta)) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  LoadFile(aFileName);
}

TViewerInterior::~TViewerInterior() {
  delete Lines;
  DisposeStr(FileName);
  delete Indicator;
}

uint16_t TViewerInterior::LoadFile(std::string_view aFileName, OpenFailure onFailure) {
  if (aFileName.empty()) return 0;
  const std::string path = pc::ExpandPath(aFileName);
  // The new file is opened before anything of the old one goes, so that a file that cannot be
  // read leaves the one shown before in place.
  pc::TextFile file;
  const uint16_t error = file.TryOpen(path);
  if (error != 0) {
    if (onFailure == OpenFailure::kRunError) pc::RunError(error);
    return error;
  }
  if (Lines->Count > 0) Lines->FreeAll();
  LastFoundLine = -1;
  DisposeStr(FileName);
  FileName = NewStr(path);
  if (FileName == nullptr) {
    SetLimit(0, 0);
    return 0;
  }

  const ReadResult read = ReadLines(file, *Lines);
  file.Close();
  if (read.end == ReadEnd::kTooManyLines) ViewerDialog(vkFileTooBig);
  if (read.end == ReadEnd::kOutOfMemory) ViewerDialog(vkNoMemory);
  SetLimit(read.longest, Lines->Count);
  return 0;
}
