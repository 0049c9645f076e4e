/*
 * Keeps an ordered list of untyped pointers, with sorted and string variants built on the same
 * storage. Count mirrors the size of Items, so an insertion or removal has to change both, while
 * Limit is a ceiling that SetLimit moves. Sorted insertion and lookup go through Search, which
 * relies on the items already being in Compare order. Disposal goes through the virtual FreeItem,
 * and bad indexes or lack of room through the virtual Error.
 */
#include "platform/base/tcollection.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace {

// The run-time errors a collection ends the program with: range check, and overflow.
constexpr int kRangeCheckError = 213;
constexpr int kOverflowError = 214;

}  // namespace

TCollection::TCollection(int limit, int delta) : Delta(delta) {
  SetLimit(limit);
}

TCollection::~TCollection() = default;

void* TCollection::At(int index) const {
  if (index < 0 || index >= Count) {
    const_cast<TCollection*>(this)->Error(coIndexError, index);
    return nullptr;
  }
  return Items[static_cast<std::size_t>(index)];
}

void TCollection::AtPut(int index, void* item) {
  if (index < 0 || index >= Count) return Error(coIndexError, index);
  Items[static_cast<std::size_t>(index)] = item;
}

void TCollection::AtInsert(int index, void* item) {
  if (index < 0 || index > Count) return Error(coIndexError, index);
  // A full list grows by Delta, and SetLimit caps the result: 16376 plus 8 becomes 16380. If Count
  // still equals Limit, as with a Delta of 0 or at the cap, the item is refused.
  if (Count == Limit) {
    SetLimit(Limit + Delta);
    if (Count == Limit) return Error(coOverflow, index);
  }
  Items.insert(Items.begin() + index, item);
  ++Count;
}

void TCollection::AtDelete(int index) {
  if (index < 0 || index >= Count) return Error(coIndexError, index);
  Items.erase(Items.begin() + index);
  --Count;
}

void TCollection::AtFree(int index) {
  void* item = At(index);
  AtDelete(index);
  FreeItem(item);
}

int TCollection::InsertGrowing(void* item) {
  AtInsert(Count, item);
  return Count - 1;
}

void TCollection::Delete(void* item) {
  AtDelete(IndexOf(item));
}

void TCollection::Free(void* item) {
  Delete(item);
  FreeItem(item);
}

void TCollection::DeleteAll() {
  Items.clear();
  Count = 0;
}

void TCollection::FreeAll() {
  // Items are freed front to back, after they have left the collection, so that FreeItem never
  // sees a collection that still holds what it frees; the room Limit claims stays reserved.
  const std::vector<void*> items = Items;
  DeleteAll();
  for (void* item : items) FreeItem(item);
}

int TCollection::IndexOf(void* item) const {
  auto found = std::find(Items.begin(), Items.end(), item);
  return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
}

void TCollection::ForEach(const std::function<void(void*)>& action) const {
  for (int i = 0; i < Count; ++i) action(Items[static_cast<std::size_t>(i)]);
}

void* TCollection::FirstThat(const std::function<bool(void*)>& test) const {
  for (int i = 0; i < Count; ++i) {
    if (test(Items[static_cast<std::size_t>(i)])) return Items[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void* TCollection::LastThat(const std::function<bool(void*)>& test) const {
  for (int i = Count - 1; i >= 0; --i) {
    if (test(Items[static_cast<std::size_t>(i)])) return Items[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void TCollection::SetLimit(int limit) {
  // The floor of Count keeps Limit from falling below what is stored. reserve never shrinks a
  // vector, so a lower limit gives no memory back.
  limit = std::clamp(limit, Count, MaxCollectionSize);
  Limit = limit;
  Items.reserve(static_cast<std::size_t>(limit));
}

void TCollection::FreeItem(void*) {}

void TCollection::Error(int code, int) {
  pc::RunError(code == coOverflow ? kOverflowError : kRangeCheckError);
}

// Binary search that halves the range until low passes high. With Duplicates set, keys 1, 3, 3, 5
// and key 3: middle 1 matches and high drops to 0, then middle 0 is below and low becomes 1, so
// index is the first 3. The missing key 4 gives index 3, just before the 5.
bool TSortedCollection::Search(void* key, int& index) {
  int low = 0;
  int high = Count - 1;
  bool found = false;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int order = Compare(KeyOf(Items[static_cast<std::size_t>(middle)]), key);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (order == 0) {
        found = true;
        // With duplicates the new item goes after the equal ones; the first equal one is
        // reported otherwise.
        if (!Duplicates) low = middle;
      }
    }
  }
  index = low;
  return found;
}

int TSortedCollection::Insert(void* item) {
  int index = 0;
  if (!Search(KeyOf(item), index) || Duplicates) {
    // Search stops at the first equal item, so this walk moves past the others and equal keys keep
    // their order of insertion.
    if (Duplicates) {
      while (index < Count &&
             Compare(KeyOf(Items[static_cast<std::size_t>(index)]), KeyOf(item)) == 0) {
        ++index;
      }
    }
    AtInsert(index, item);
    return index;
  }
  return -1;
}

int TSortedCollection::IndexOf(void* item) const {
  int index = 0;
  auto* self = const_cast<TSortedCollection*>(this);
  if (!self->Search(KeyOf(item), index)) return -1;
  // Equal keys need not mean the same pointer, so the run of equal items is scanned for item
  // itself.
  while (index < Count) {
    if (Items[static_cast<std::size_t>(index)] == item) return index;
    if (self->Compare(KeyOf(Items[static_cast<std::size_t>(index)]), KeyOf(item)) != 0) break;
    ++index;
  }
  return -1;
}

int TStringCollection::Compare(void* key1, void* key2) {
  const std::string_view a = StrView(static_cast<PString>(key1));
  const std::string_view b = StrView(static_cast<PString>(key2));
  const std::size_t common = std::min(a.size(), b.size());
  // Comparing unsigned puts 0xE9 after 'z' (0x7A); where one string is a prefix of the other, the
  // shorter comes first.
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<uint8_t>(a[i]);
    const auto cb = static_cast<uint8_t>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void TStringCollection::FreeItem(void* item) {
  DisposeStr(static_cast<PString>(item));
}
