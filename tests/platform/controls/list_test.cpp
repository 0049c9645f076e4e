// List boxes: moving the focus by keys in one and two columns, the scroll bar that follows it,
// the selection broadcast, the data record, and typing a prefix in a sorted list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/tcollection.h"
#include "platform/controls/tlistbox.h"
#include "platform/controls/tsortedlistbox.h"
#include "platform/program_fixture.h"
#include "platform/views/tscrollbar.h"
#include "support/golden_screen.h"

namespace {

// Counts the list's selection broadcasts. It takes no space on the screen and leaves the event
// uncleared for other views.
class Selections : public TView {
 public:
  Selections() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected) ++count;
  }
  int count = 0;
};

// The zero before one-digit numbers makes alphabetical order the same as numeric order, so in this
// string collection item i stands at index i. That holds for counts up to 100.
TCollection* Names(int count) {
  auto* list = new TStringCollection(count, 10);
  for (int i = 0; i < count; ++i) {
    std::string name = "item" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    list->Insert(NewStr(name));
  }
  return list;
}

class ListTest : public ProgramTest {
 protected:
  // Builds a list of ten rows with its scroll bar in the column to its right. The bar comes first
  // because the list's constructor takes it. The type parameter lets the type-ahead test use a
  // sorted list box instead.
  template <class List = TListBox>
  List* MakeList(int columns) {
    bar_ = new TScrollBar(TRect(41, 2, 42, 12));
    Desktop->Insert(bar_);
    auto* list = new List(TRect(1, 2, 41, 12), columns, bar_);
    Desktop->Insert(list);
    selections_ = new Selections;
    Desktop->Insert(selections_);
    list->NewList(Names(30));
    list->Select();
    return list;
  }
  // Hands the key straight to the list and not through the host's queue, so the result can be
  // checked as soon as this returns.
  void Key(TListBox* list, uint16_t key) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = key;
    list->HandleEvent(e);
  }
  TScrollBar* bar_ = nullptr;
  Selections* selections_ = nullptr;
};

struct Step {
  uint16_t key;
  int focused;
  int top;
};

TEST_F(ListTest, KeysMoveTheFocusInOneColumn) {
  TListBox* list = MakeList(1);
  // Each step starts where the last one ended. With ten rows, PgDn goes from 0 to 10 and scrolls
  // just far enough, to top 1; End and Home then go to the ends of the visible page, 10 and 1, and
  // not of the list.
  const Step steps[] = {{kbDown, 1, 0},     {kbUp, 0, 0},   {kbUp, 0, 0},         {kbPgDn, 10, 1},
                        {kbEnd, 10, 1},     {kbHome, 1, 1}, {kbCtrlPgDn, 29, 20}, {kbDown, 29, 20},
                        {kbCtrlPgUp, 0, 0}, {kbRight, 0, 0}};
  for (const Step& s : steps) {
    Key(list, s.key);
    EXPECT_EQ(list->Focused, s.focused) << std::hex << s.key;
    EXPECT_EQ(list->TopItem, s.top) << std::hex << s.key;
    EXPECT_EQ(bar_->Value, list->Focused);
  }
  EXPECT_TRUE(golden::ScreenMatches(host_, {2, 2}, "item00"));
}

TEST_F(ListTest, KeysMoveTheFocusInTwoColumns) {
  TListBox* list = MakeList(2);
  // Right and Left move by one column, ten items, and a page is twenty. PgDn from 10 would reach
  // 30 and stops at the last item, 29; PgUp from there goes to 9.
  const Step steps[] = {{kbRight, 10, 0}, {kbRight, 20, 10}, {kbLeft, 10, 10},
                        {kbPgDn, 29, 10}, {kbPgUp, 9, 0},    {kbEnd, 19, 0}};
  for (const Step& s : steps) {
    Key(list, s.key);
    EXPECT_EQ(list->Focused, s.focused) << std::hex << s.key;
    EXPECT_EQ(list->TopItem, s.top) << std::hex << s.key;
  }
  // The second column begins after the first column's divider.
  EXPECT_TRUE(golden::ScreenMatches(host_, {1 + 20, 2}, "│"));
}

TEST_F(ListTest, ScrollBarClicksMoveTheFocusAndSpaceSelects) {
  TListBox* list = MakeList(1);
  host_.QueueClick(41, 11);  // the bar's down arrow
  host_.QueueClick(5, 4);    // the third row
  RunScript();
  // The arrow moved the focus to 1, then the click on the third row to 2.
  EXPECT_EQ(list->Focused, 2);
  Key(list, ' ');
  // Space alone accounts for the one broadcast; the clicks before it moved the focus without
  // selecting.
  EXPECT_EQ(selections_->count, 1);
  TListBoxRec rec{};
  list->GetData(&rec);
  // The record carries the list's own collection pointer, not a copy of the items.
  EXPECT_EQ(rec.Items, list->List);
  EXPECT_EQ(rec.Selection, 2);
}

TEST_F(ListTest, TypeAheadTakesOnlyCharactersSomeItemStartsWith) {
  // item00 to item29 in two columns of ten rows.
  auto* list = MakeList<TSortedListBox>(2);
  struct TypeStep {
    uint16_t key;
    int focused;
    const char* what;
  };
  // The order matters, as the typed prefix carries over from step to step. After "item1" the x is
  // refused, so 5 makes "item15" and not "item1x5"; Backspace returns to "item1" and its first
  // match, 10.
  const TypeStep steps[] = {
      {'b', 0, "a first letter no item starts with"},
      {'i', 0, "a prefix of the focused item"},
      {'t', 0, "a longer prefix"},
      {'e', 0, "and longer"},
      {'m', 0, "the whole stem"},
      {'1', 10, "the first item with that prefix"},
      {'x', 10, "a character no item continues with"},
      {'5', 15, "the refused character was not kept"},
      {kbBack, 10, "Backspace takes one back"},
      {'~', 10, "a character after all the items"},
      {kbDown, 11, "a key that is no character ends the prefix"},
      {'z', 11, "a new prefix no item starts with"},
      {'i', 0, "a new prefix"},
  };
  for (const TypeStep& s : steps) {
    Key(list, s.key);
    EXPECT_EQ(list->Focused, s.focused) << s.what;
  }
  // The cursor stands behind the prefix in the focused item, in the second column too.
  Key(list, 't');
  // These keys continue the "i" left by the last step and complete "item27".
  Key(list, 'e');
  Key(list, 'm');
  Key(list, '2');
  Key(list, '7');
  ASSERT_EQ(list->Focused, 27);
  EXPECT_EQ(list->TopItem, 10);
  pc::DisplaySource::Cursor cursor = host_.Cursor();
  EXPECT_TRUE(cursor.visible);
  // Item 27 is 17 places after the top item, 10, which puts it in the second column on its eighth
  // row.
  EXPECT_EQ(cursor.row, 2 + 7);
  // The 6 is the length of the typed prefix, "item27".
  EXPECT_EQ(cursor.column, 1 + 21 + 1 + 6);  // the second column's text starts at 1 + 21 + 1
}

}  // namespace
