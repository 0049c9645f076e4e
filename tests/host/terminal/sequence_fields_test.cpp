#include "host/terminal/sequence_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::SequenceFields;

struct Expected {
  size_t field;
  size_t sub;
  int value;
};

struct SplitCase {
  const char* name;
  std::string text;
  size_t fields;
  std::vector<Expected> values;
};

// Fields and sub-parameters as the sequences' parameters give them, empty or missing ones -1,
// up to as many separators as the longest sequence holds, and past them without overrunning.
TEST(SequenceFields, SplitAtSemicolonsAndColons) {
  const SplitCase cases[] = {
      {"nothing", "", 1, {{0, 0, -1}, {0, 1, -1}, {1, 0, -1}}},
      {"a modifier", "1;5", 2, {{0, 0, 1}, {1, 0, 5}}},
      {"an event type", "97;1:3", 2, {{1, 0, 1}, {1, 1, 3}, {1, 2, -1}, {2, 0, -1}}},
      {"empty fields", ";;7", 3, {{0, 0, -1}, {1, 0, -1}, {2, 0, 7}}},
      {"a value past the largest code point", "99999999", 1, {{0, 0, 0x10FFFF}}},
      {"the most fields", std::string(63, ';') + "4", 64, {{62, 0, -1}, {63, 0, 4}}},
      {"more values than are held", "1" + std::string(80, ':'), 1, {{0, 0, 1}, {0, 64, -1}}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SequenceFields fields = SequenceFields::Split(c.text);
    EXPECT_EQ(fields.size(), c.fields);
    for (const Expected& e : c.values) {
      EXPECT_EQ(fields.At(e.field, e.sub), e.value) << e.field << ":" << e.sub;
    }
  }
  EXPECT_EQ(SequenceFields::One(5).At(0, 0), 5);
  EXPECT_EQ(SequenceFields().size(), 0u);
}

}  // namespace
