// The collection that owns its strings.
#include "look/str_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/memory.h"
#include "platform/base/strings.h"

namespace {

TEST(TStrCollectionTest, KeepsInsertionOrderAndDuplicates) {
  TStrCollection lines(2, 2);
  for (const char* text : {"zeta", "alpha", "zeta"}) lines.Insert(NewStr(text));
  std::vector<std::string> order;
  lines.ForEach([&](void* item) { order.emplace_back(StrView(static_cast<PString>(item))); });
  EXPECT_EQ(order, (std::vector<std::string>{"zeta", "alpha", "zeta"}));
}

TEST(TStrCollectionTest, GivesEveryStringBackToTheBudgetWhenFreedOrDestroyed) {
  const std::size_t before = MemoryInUse();
  {
    TStrCollection lines(4, 4);
    lines.Insert(NewStr("first line"));
    lines.Insert(nullptr);  // an empty line
    lines.Insert(NewStr("third"));
    lines.AtFree(0);
    // Only the null entry and "third" are left here: its 5 characters and one byte more make the
    // 6, and the empty line adds nothing.
    EXPECT_EQ(MemoryInUse(), before + 6);
    lines.FreeAll();
    EXPECT_EQ(MemoryInUse(), before);
    // Leaves a string in the collection when the scope ends, so the check after the brace depends
    // on the destructor freeing it.
    lines.Insert(NewStr("again"));
  }
  EXPECT_EQ(MemoryInUse(), before);
}

}  // namespace
