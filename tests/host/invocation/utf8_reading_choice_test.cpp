/*
 * Pins down which setting strings ask for UTF-8 text; a null pointer counts as not asking.
 */
#include "host/invocation/utf8_reading_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8ReadingChoice, AnyValueButEmptyAndZeroAsksForIt) {
  EXPECT_FALSE(host::AsksForUtf8Text(nullptr));
  EXPECT_FALSE(host::AsksForUtf8Text(""));
  EXPECT_FALSE(host::AsksForUtf8Text("0"));
  EXPECT_TRUE(host::AsksForUtf8Text("1"));
  EXPECT_TRUE(host::AsksForUtf8Text("yes"));
}

}  // namespace
