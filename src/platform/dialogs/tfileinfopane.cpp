/*
 * Shows the listed path and the focused entry. The dialog sets the path through SetPath, while the
 * entry arrives in a cmFileFocused broadcast; either one redraws the pane from the stored values.
 */
#include "platform/dialogs/tfileinfopane.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/dialogs/tfilelist.h"

const uint8_t CInfoPane[] = {1, 30};

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kTimeWidth = 6;
constexpr int kDateWidth = 12;
constexpr int kSizeWidth = 9;

}  // namespace

std::string FormatFileDate(const TFileTime& time) {
  if (!time.Known()) return std::string(kDateWidth, ' ');
  char text[32];
  std::snprintf(text, sizeof text, "%s %2u, %4u",
                time.Month >= 1 && time.Month <= 12 ? kMonths[time.Month - 1] : "???",
                unsigned{time.Day}, unsigned{time.Year});
  return text;
}

std::string FormatFileTime(const TFileTime& time) {
  if (!time.Known()) return std::string(kTimeWidth, ' ');
  unsigned hour = time.Hour;
  // Hours 0 and 12 both show as 12, told apart by "a" and "p"; 15:05 becomes " 3:05p".
  unsigned shown = hour % 12 == 0 ? 12 : hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%2u:%02u%c", shown, unsigned{time.Min}, hour < 12 ? 'a' : 'p');
  return text;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
  // Lets broadcasts through to HandleEvent, which needs them to learn of the focused entry.
  EventMask |= evBroadcast;
}

TPalette TFileInfoPane::GetPalette() const {
  return TPalette(CInfoPane);
}

void TFileInfoPane::SetPath(std::string path) {
  path_ = std::move(path);
  DrawView();
}

void TFileInfoPane::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.x);
  int room = Size.x - 2;
  std::string_view path = path_;
  // The end of a long path is the telling part, so its beginning is dropped: in a pane 47 wide, 50
  // characters lose their first 5.
  if (static_cast<int>(path.size()) > room) path.remove_prefix(path.size() - room);
  b.MoveStr(1, path, color);
  WriteLine(0, 0, Size.x, 1, b);

  b.MoveChar(0, ' ', color, Size.x);
  // Until an entry has been focused its name is empty and the row stays blank.
  if (!Entry.Name.empty()) {
    // Columns are placed from the right edge. In a pane 47 wide the time starts at 40, the date at
    // 26, the size ends before 24 and the name has 13 characters.
    int timeX = Size.x - 1 - kTimeWidth;
    int dateX = timeX - 2 - kDateWidth;
    int sizeEnd = dateX - 2;
    std::string size = Entry.IsDirectory() ? "Directory" : std::to_string(Entry.Size);
    int sizeLength = static_cast<int>(size.size());
    // A size wider than its column takes room from the name.
    int sizeX = sizeEnd - std::max(kSizeWidth, sizeLength);
    std::string name = Entry.Name;
    // In a narrow pane sizeX - 2 can be negative, which resize would take as a huge length.
    if (static_cast<int>(name.size()) > sizeX - 2) name.resize(std::max(0, sizeX - 2));
    b.MoveStr(1, name, color);
    b.MoveStr(sizeEnd - sizeLength, size, color);
    b.MoveStr(dateX, FormatFileDate(Entry.Time), color);
    b.MoveStr(timeX, FormatFileTime(Entry.Time), color);
  }
  WriteLine(0, 1, Size.x, 1, b);
  if (Size.y > 2) {
    b.MoveChar(0, ' ', color, Size.x);
    WriteLine(0, 2, Size.x, Size.y - 2, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmFileFocused &&
      event.Message.InfoPtr != nullptr) {
    // Copied, so later drawing does not depend on the sender's record staying alive.
    Entry = *static_cast<const TSearchRec*>(event.Message.InfoPtr);
    DrawView();
  }
}
