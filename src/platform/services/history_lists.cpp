/*
 * Keeps the strings of all history lists in one queue ordered by age and charges them to a shared
 * byte budget. HistoryAdd appends at the back and trims from the front; the readers pick out one
 * list by id. The used count must equal the sum of Bytes() over the queue, so entries leave only
 * through Remove or ClearHistory.
 */
#include "platform/services/history_lists.h"

#include <algorithm>
#include <deque>

#include "platform/base/strings.h"

namespace {

struct Entry {
  uint8_t id;
  std::string text;
  // What the entry takes of the block: its id byte, its length byte and its characters.
  std::size_t Bytes() const { return 2 + text.size(); }
};

struct Block {
  bool ready = false;
  std::size_t size = DefaultHistorySize;
  std::size_t next_size = DefaultHistorySize;
  std::size_t used = 0;
  std::deque<Entry> entries;  // oldest first, all lists together
};

Block block;

void Remove(std::deque<Entry>::iterator entry) {
  block.used -= entry->Bytes();
  block.entries.erase(entry);
}

}  // namespace

void InitHistory() {
  // A size set by SetHistorySize takes effect only here, so a running block never shrinks below
  // what it holds.
  block.size = block.next_size;
  block.ready = true;
  ClearHistory();
}

void DoneHistory() {
  ClearHistory();
  block.ready = false;
}

void SetHistorySize(std::size_t size) {
  block.next_size = size;
}

void ClearHistory() {
  block.entries.clear();
  block.used = 0;
}

void HistoryAdd(uint8_t id, std::string_view str) {
  if (!block.ready || str.empty()) return;
  Entry entry{id, LimitString(str)};
  // Without this check an oversized entry would make the trimming loop below empty every list,
  // itself included.
  if (entry.Bytes() > block.size) return;
  auto same = std::find_if(block.entries.begin(), block.entries.end(),
                           [&](const Entry& e) { return e.id == id && e.text == entry.text; });
  if (same != block.entries.end()) Remove(same);
  block.used += entry.Bytes();
  block.entries.push_back(std::move(entry));
  while (block.used > block.size) Remove(block.entries.begin());
}

int HistoryCount(uint8_t id) {
  return static_cast<int>(std::count_if(block.entries.begin(), block.entries.end(),
                                        [id](const Entry& e) { return e.id == id; }));
}

std::string HistoryStr(uint8_t id, int index) {
  for (auto e = block.entries.rbegin(); e != block.entries.rend(); ++e) {
    // The id is tested first, so index counts down only on entries of this list.
    if (e->id == id && index-- == 0) return e->text;
  }
  return {};
}
