// Strings, the draw buffer, collections, FormatStr, memory budget and history lists.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/format_str.h"
#include "platform/base/memory.h"
#include "platform/base/strings.h"
#include "platform/base/tcollection.h"
#include "platform/base/tdrawbuffer.h"
#include "platform/base/tevent.h"
#include "platform/base/trect.h"
#include "platform/services/history_lists.h"

namespace {

TEST(TRectTest, IntersectUnionContainsAndEmpty) {
  TRect r(2, 2, 10, 6);
  TRect inter = r;
  inter.Intersect(TRect(5, 0, 20, 4));
  EXPECT_EQ(inter, TRect(5, 2, 10, 4));
  TRect disjoint = r;
  // The overlap would start at 20,20 and end at 10,6, so its start lies past its end; Empty has to
  // report that as no cells.
  disjoint.Intersect(TRect(20, 20, 30, 30));
  EXPECT_TRUE(disjoint.Empty());
  TRect uni = r;
  // Takes the smaller of each start and the larger of each end: 0 and 2, then 10 and 9.
  uni.Union(TRect(0, 4, 3, 9));
  EXPECT_EQ(uni, TRect(0, 2, 10, 9));
  EXPECT_TRUE(r.Contains({2, 2}));
  EXPECT_FALSE(r.Contains({10, 2}));  // B is just past the last cell
  TRect grown = r;
  // Grow moves the two corners in opposite directions: -1,1 turns 2,2,10,6 into 3,1,9,7, and the
  // move by one column gives 4,1,10,7.
  grown.Grow(-1, 1);
  grown.Move(1, 0);
  EXPECT_EQ(grown, TRect(4, 1, 10, 7));
}

TEST(StringsTest, NewStrIsLengthPrefixedAndNilWhenEmpty) {
  // Nil stands for the empty string in both directions, so a nil result here is no failure and
  // StrView can read it back.
  EXPECT_EQ(NewStr(""), nullptr);
  EXPECT_EQ(StrView(nullptr), "");
  PString s = NewStr("abc");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s[0], 3);
  EXPECT_EQ(StrView(s), "abc");
  DisposeStr(s);
  // The length is a single byte, so 300 characters are cut to 255.
  PString long_one = NewStr(std::string(300, 'x'));
  EXPECT_EQ(long_one[0], 255);
  DisposeStr(long_one);
}

// A cell holds its character in the low byte and its colours in the high byte; this collects the
// characters alone.
std::string Chars(const TDrawBuffer& b, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(b[i] & 0xFF);
  return s;
}

TEST(TDrawBufferTest, MoveCStrSwitchesColoursAndTildesTakeNoCell) {
  TDrawBuffer b;
  b.MoveChar(0, ' ', 0x07, 10);
  // The low byte 70h colours the text until the first tilde, 1Eh takes over up to the next one,
  // then 70h returns. The five characters fill only cells 1 to 3, so the blanks at 0 and 4 stay.
  b.MoveCStr(1, "a~b~c", 0x1E70);
  EXPECT_EQ(Chars(b, 5), " abc ");
  EXPECT_EQ(b[1] >> 8, 0x70);
  EXPECT_EQ(b[2] >> 8, 0x1E);
  EXPECT_EQ(b[3] >> 8, 0x70);
  EXPECT_EQ(CStrLen("~F~ile"), 4);
}

TEST(TDrawBufferTest, ZeroAttributeKeepsColoursAndWritesStopAtTheEnd) {
  TDrawBuffer b;
  b.MoveChar(0, 'x', 0x4F, TDrawBuffer::kCells);
  // Attribute 0 means "leave the colours", so the 4Fh from the fill stays under the new letters.
  b.MoveStr(2, "hi", 0);
  EXPECT_EQ(b[2], 0x4F00 | 'h');
  b.MoveChar(0, 0, 0x17, 1);  // a zero character keeps the character
  EXPECT_EQ(b[0], 0x1700 | 'x');
  b.MoveStr(TDrawBuffer::kCells - 1, "yz", 0x07);  // 'z' falls off the end
  EXPECT_EQ(b[TDrawBuffer::kCells - 1], 0x0700 | 'y');
}

// Runs that start before the buffer write only the part from its first cell on, each cell as
// the run's own place in it says; a run with no cells writes nothing.
TEST(TDrawBufferTest, RunsStartingBeforeTheBufferWriteFromTheirPlaceInIt) {
  TDrawBuffer b;
  b.MoveChar(0, '.', 0x07, 6);
  b.MoveChar(-2, 'a', 0x17, 4);
  EXPECT_EQ(Chars(b, 6), "aa....");
  EXPECT_EQ(b[1], 0x1700 | 'a');
  EXPECT_EQ(b[2], 0x0700 | '.');
  b.MoveStr(-1, "xyz", 0);
  EXPECT_EQ(Chars(b, 6), "yz....");
  EXPECT_EQ(b[0], 0x1700 | 'y') << "a zero attribute keeps the colour";
  b.MoveStr(-4, "xyz", 0x70);
  b.MoveChar(3, '!', 0x70, 0);
  b.MoveChar(5, '!', 0x70, -3);
  EXPECT_EQ(Chars(b, 6), "yz....");
  b.MoveChar(-1, 0, 0x4E, 3);
  EXPECT_EQ(b[1], 0x4E00 | 'z');
  EXPECT_EQ(b[2], 0x0700 | '.');
}

// Runs of every length up to a few times the eight cells written at a time, from before the
// buffer's start, inside it and up to its end: each cell of the run as its own place says, and
// no other cell touched.
TEST(TDrawBufferTest, RunsOfAnyLengthFromAnyPlaceWriteJustTheirCells) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += static_cast<char>('A' + i);
  for (const int indent : {-3, 0, 5, TDrawBuffer::kCells - 19}) {
    for (int length = 0; length <= 40; ++length) {
      SCOPED_TRACE(testing::Message() << length << " cells from " << indent);
      TDrawBuffer chars;
      TDrawBuffer blanks;
      chars.MoveChar(0, '.', 0x07, TDrawBuffer::kCells);
      blanks.MoveChar(0, '.', 0x07, TDrawBuffer::kCells);
      chars.MoveStr(indent, std::string_view(text).substr(0, length), 0x1E);
      blanks.MoveChar(indent, '-', 0x2F, length);
      for (int i = 0; i < TDrawBuffer::kCells; ++i) {
        const bool in_run = i >= indent && i < indent + length;
        EXPECT_EQ(chars[i], in_run ? 0x1E00 | text[i - indent] : 0x0700 | '.') << "cell " << i;
        EXPECT_EQ(blanks[i], in_run ? 0x2F00 | '-' : 0x0700 | '.') << "cell " << i;
      }
    }
  }
}

TEST(TEventTest, ANewEventNoLongerLeavesTheShiftStateUndefined) {
  // Storage left dirty by whatever used it before; written through volatile so that the
  // compiler keeps the stores in front of the constructor.
  alignas(TEvent) unsigned char storage[sizeof(TEvent)];
  volatile unsigned char* dirty = storage;
  for (std::size_t i = 0; i < sizeof storage; ++i) dirty[i] = 0xAA;
  // Without parentheses, new does no zeroing of its own, so clean fields can only come from the
  // constructor.
  auto* event = new (storage) TEvent;
  event->What = evKeyDown;
  // Command and KeyCode share storage, so this sets the key code but not the shift state beside
  // it. Whatever the constructor left there is what a reader of the key event sees.
  event->Message.Command = kbTab;  // posted as a command word, as PostEvent does
  EXPECT_EQ(event->KeyDown.KeyCode, kbTab);
  EXPECT_EQ(event->KeyDown.ShiftState, 0);
  EXPECT_EQ(event->Message.InfoPtr, nullptr);
}

// A collection that records what it frees.
class RecordingCollection : public TCollection {
 public:
  using TCollection::TCollection;
  void FreeItem(void* item) override { freed.push_back(item); }
  std::size_t Room() const { return Items.capacity(); }
  void Error(int code, int info) override { errors.push_back({code, info}); }
  std::vector<void*> freed;
  std::vector<std::pair<int, int>> errors;
};

TEST(TCollectionTest, GrowsByDeltaAndKeepsOrder) {
  int items[5];
  RecordingCollection c(2, 3);
  for (int& i : items) c.Insert(&i);
  EXPECT_EQ(c.Count, 5);
  EXPECT_EQ(c.Limit, 5);  // 2, then 5 after one growth by 3
  c.AtInsert(0, &items[4]);
  EXPECT_EQ(c.At(0), &items[4]);
  // Takes the item out without freeing it: the list of freed items below starts with items[1].
  c.AtDelete(0);
  EXPECT_EQ(c.IndexOf(&items[2]), 2);
  EXPECT_EQ(c.IndexOf(nullptr), -1);
  EXPECT_EQ(c.FirstThat([&](void* p) { return p == &items[3]; }), &items[3]);
  int visited = 0;
  c.ForEach([&](void*) { ++visited; });
  EXPECT_EQ(visited, 5);
  c.Free(&items[1]);
  EXPECT_EQ(c.freed, std::vector<void*>{&items[1]});
  c.FreeAll();
  EXPECT_EQ(c.Count, 0);
  // One item from Free and the four that were left for FreeAll.
  EXPECT_EQ(c.freed.size(), 5u);
}

TEST(TCollectionTest, FreeAllNoLongerThrowsAwayTheRoomLimitClaims) {
  int items[3];
  // Three items never fill the ten places, so Limit has no reason to change, and FreeAll must keep
  // the reserved room in step with it.
  RecordingCollection c(10, 5);
  for (int& i : items) c.Insert(&i);
  c.FreeAll();
  EXPECT_EQ(c.freed.size(), 3u);
  EXPECT_EQ(c.Limit, 10);
  EXPECT_GE(c.Room(), 10u);
}

// An insert at the end that finds no room left is an overflow at the index it was to take, and
// leaves the collection as it was; one that has room keeps its place in order.
TEST(TCollectionTest, InsertAtTheEndOverflowsOnlyWhereNoRoomIsLeft) {
  const struct {
    const char* name;
    int limit;
    int delta;
    int inserts;
    int count;
    int limit_after;
    std::vector<std::pair<int, int>> errors;
  } cases[] = {
      {"room reserved", 3, 0, 3, 3, 3, {}},
      {"fixed and full", 2, 0, 3, 2, 2, {{coOverflow, 2}}},
      {"grown by its delta", 1, 2, 3, 3, 3, {}},
      {"grown to the maximum",
       MaxCollectionSize - 1,
       5,
       MaxCollectionSize + 1,
       MaxCollectionSize,
       MaxCollectionSize,
       {{coOverflow, MaxCollectionSize}}},
  };
  for (const auto& c : cases) {
    RecordingCollection collection(c.limit, c.delta);
    std::vector<int> items(static_cast<std::size_t>(c.inserts));
    for (int& item : items) collection.Insert(&item);
    EXPECT_EQ(collection.Count, c.count) << c.name;
    EXPECT_EQ(collection.Limit, c.limit_after) << c.name;
    EXPECT_EQ(collection.errors, c.errors) << c.name;
    EXPECT_EQ(collection.At(c.count - 1), &items[static_cast<std::size_t>(c.count - 1)]) << c.name;
  }
}

TEST(TCollectionTest, LimitNeverPassesTheMaximum) {
  TCollection c(MaxCollectionSize + 100, 0);
  EXPECT_EQ(c.Limit, MaxCollectionSize);
}

TEST(TStringCollectionTest, SortedWithoutDuplicatesAndSearchFindsThePlace) {
  TStringCollection c(4, 4);
  for (const char* s : {"pear", "apple", "zoo", "apple", "Zed"}) {
    PString p = NewStr(s);
    // A negative result leaves the string with the caller, who must dispose of it or it leaks;
    // otherwise the collection owns it.
    if (c.Insert(p) < 0) DisposeStr(p);  // a duplicate is not taken
  }
  ASSERT_EQ(c.Count, 4);
  std::vector<std::string> order;
  c.ForEach([&](void* p) { order.emplace_back(StrView(static_cast<PString>(p))); });
  // The order is by character code, so the capital Z (5Ah) comes before the small a (61h).
  EXPECT_EQ(order, (std::vector<std::string>{"Zed", "apple", "pear", "zoo"}));
  PString key = NewStr("peach");
  int index = -1;
  EXPECT_FALSE(c.Search(key, index));
  // A failed search still sets the index to where the key belongs: "peach" sorts after "apple" and
  // before "pear", at 2.
  EXPECT_EQ(index, 2);
  DisposeStr(key);
}

TEST(TStringCollectionTest, DuplicatesGoAfterTheirEquals) {
  TStringCollection c(4, 4);
  c.Duplicates = true;
  PString a1 = NewStr("a");
  PString a2 = NewStr("a");
  c.Insert(a1);
  c.Insert(NewStr("b"));
  // The list is a1, "b" at this point, so the equal string goes between them. IndexOf must then
  // tell the two equal strings apart by their pointers.
  EXPECT_EQ(c.Insert(a2), 1);
  EXPECT_EQ(c.IndexOf(a2), 1);
  EXPECT_EQ(c.IndexOf(a1), 0);
}

TEST(FormatStrTest, Conversions) {
  struct Case {
    const char* format;
    TFormatParam param;
    const char* expected;
  };
  // Zero padding goes between the sign and the digits, so -42 in five places is -0042. Hex is
  // upper case and shows -1 as 32 bits. A width smaller than the text does not cut it.
  const Case cases[] = {
      {"%d", {.Number = -42}, "-42"},
      {"[%5d]", {.Number = 42}, "[   42]"},
      {"[%-5d]", {.Number = 42}, "[42   ]"},
      {"[%05d]", {.Number = -42}, "[-0042]"},
      {"%x", {.Number = 0xBEEF}, "BEEF"},
      {"%04x", {.Number = 0x1F}, "001F"},
      {"%x", {.Number = -1}, "FFFFFFFF"},
      {"%c!", {.Number = 'A'}, "A!"},
      {"<%s>", {.CString = "file.txt"}, "<file.txt>"},
      {"<%-6s>", {.CString = "ab"}, "<ab    >"},
      {"<%2s>", {.CString = "long"}, "<long>"},
      {"100%%", {.Number = 0}, "100%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatStr(c.format, &c.param, 1), c.expected) << c.format;
  }
}

TEST(FormatStrTest, ParamsAreTakenInOrderAndMissingOnesAreEmpty) {
  const TFormatParam params[] = {{.CString = "x"}, {.Number = 7}};
  // Two parameters serve four conversions: the third finds none and prints nothing, the fourth
  // prints 0.
  EXPECT_EQ(FormatStr("%s=%d, %s%d", params, 2), "x=7, 0");
  EXPECT_EQ(FormatStr(std::string(300, 'a'), nullptr, 0).size(), 255u);
}

// Regression: found by fuzzing; a field width of many digits once asked for gigabytes of
// padding before the cut. The field is as wide as it says, and cut with the rest.
TEST(FormatStrTest, AHugeFieldWidthIsCutLikeTheRest) {
  const TFormatParam param{.Number = 7};
  // The width has more digits than a 64-bit number can hold. The 7 is set to the right, so it lies
  // past the cut and only 255 spaces remain.
  EXPECT_EQ(FormatStr("%99999999999999999999d", &param, 1), std::string(255, ' '));
  // Set to the left, the 7 survives: two characters and 253 spaces make 255.
  EXPECT_EQ(FormatStr("a%-4000000000x", &param, 1), "a7" + std::string(253, ' '));
  EXPECT_EQ(FormatStr("%256c", &param, 1), std::string(255, ' '));
  // One column less than the line above brings the character itself, code 7, into the last place.
  EXPECT_EQ(FormatStr("%255c", &param, 1), std::string(254, ' ') + '\x07');
}

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The heap limit is global to the process, so it is put back for the tests that follow.
    saved_limit_ = HeapLimit();
    InitMemory();
  }
  void TearDown() override {
    DoneMemory();
    SetHeapLimit(saved_limit_);
  }
  std::size_t saved_limit_ = 0;
};

TEST_F(MemoryTest, MemAllocRefusesToCutIntoTheSafetyPool) {
  // Leaves exactly 100 bytes above the pool, so a request of 101 fails and one of 100 takes the
  // last free byte. The pool is then just whole, and lowering the limit by one makes it short.
  SetHeapLimit(MemoryInUse() + SafetyPoolSize() + 100);
  EXPECT_EQ(MaxAvail(), 100u);
  EXPECT_EQ(MemAlloc(101), nullptr);
  void* block = MemAlloc(100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(MaxAvail(), 0u);
  EXPECT_FALSE(LowMemory());
  SetHeapLimit(HeapLimit() - 1);  // the pool is no longer whole
  EXPECT_TRUE(LowMemory());
  MemFree(block, 100);
  EXPECT_FALSE(LowMemory());
}

TEST_F(MemoryTest, DisposeStrNoLongerLeavesItsBytesCountedInTheBudget) {
  const std::size_t before = MemoryInUse();
  PString made = NewStr("abc");
  EXPECT_EQ(MemoryInUse(), before + 4);  // the length byte and three characters
  DisposeStr(made);
  EXPECT_EQ(MemoryInUse(), before);

  // A string built in a MemAlloc block, as the line store builds its lines, goes back the same
  // way: after each release the whole budget is there again for the next load.
  SetHeapLimit(before + SafetyPoolSize() + 256);
  for (int load = 0; load < 2; ++load) {
    auto* line = static_cast<PString>(MemAlloc(256));
    ASSERT_NE(line, nullptr) << "load " << load;
    // DisposeStr is given no size, so the length byte has to account for the whole block: 255
    // characters and the byte itself make 256.
    line[0] = 255;
    DisposeStr(line);
    EXPECT_EQ(MemoryInUse(), before) << "load " << load;
  }
}

TEST_F(MemoryTest, NewStrMayUseTheSafetyPoolThatMemAllocKeepsBack) {
  // Nothing is free above the pool. The 11 bytes of the string come out of it, which LowMemory
  // reports until they are returned.
  SetHeapLimit(MemoryInUse() + SafetyPoolSize());
  EXPECT_EQ(MemAlloc(10), nullptr);
  PString made = NewStr("0123456789");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(LowMemory());
  DisposeStr(made);
  EXPECT_FALSE(LowMemory());
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { InitHistory(); }
  void TearDown() override {
    DoneHistory();
    SetHistorySize(DefaultHistorySize);
  }
};

TEST_F(HistoryTest, MostRecentFirstWithoutDuplicatesPerList) {
  HistoryAdd(10, "one");
  HistoryAdd(11, "other list");
  HistoryAdd(10, "two");
  // Adding a text that is already in the list moves it to the front, and the empty text after it
  // is not stored. An index past the end reads as an empty string.
  HistoryAdd(10, "one");
  HistoryAdd(10, "");
  EXPECT_EQ(HistoryCount(10), 2);
  EXPECT_EQ(HistoryStr(10, 0), "one");
  EXPECT_EQ(HistoryStr(10, 1), "two");
  EXPECT_EQ(HistoryStr(10, 2), "");
  EXPECT_EQ(HistoryCount(11), 1);
}

TEST_F(HistoryTest, AFullBlockDropsTheOldestEntries) {
  // The size is changed while no block exists, between DoneHistory and InitHistory.
  DoneHistory();
  SetHistorySize(20);  // room for three entries of 4 characters (6 bytes each)
  InitHistory();
  // Three entries take 18 of the 20 bytes and a fourth would need 24, so "aaaa" has to go and
  // "bbbb" becomes the oldest.
  for (const char* s : {"aaaa", "bbbb", "cccc", "dddd"}) HistoryAdd(100, s);
  EXPECT_EQ(HistoryCount(100), 3);
  EXPECT_EQ(HistoryStr(100, 2), "bbbb");
}

}  // namespace
