/*
 * Compares chosen entries of the application palettes with fixed attributes, and checks that the
 * monochrome and the black-and-white palette are identical. Element 0 of each palette is its
 * length, 161, so colour indices start at 1.
 */
#include "screen/app_palettes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/views/program_globals.h"

namespace {

struct Entry {
  int palette;
  int index;
  uint8_t attribute;
};

// Entries that the window palettes map to: the desktop, the menus, the dialog colour sets and
// the last entry, in each palette.
TEST(AppPalettes, EntriesTheWindowsMapTo) {
  const Entry entries[] = {
      {apColor, 1, 0x87},        {apColor, 2, 0xF0},       {apColor, 30, 0xFF},
      {apColor, 65, 0x9F},       {apColor, 94, 0xF4},      {apColor, 129, 0x4F},
      {apColor, 160, 0x9F},      {apColor, 161, 0xF0},     {apMonochrome, 1, 0x80},
      {apMonochrome, 64, 0x70},  {apMonochrome, 65, 0x7F}, {apMonochrome, 96, 0x70},
      {apMonochrome, 161, 0xF0}, {apBlackWhite, 62, 0x08},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(AppPalettes[e.palette][e.index], e.attribute)
        << "palette " << e.palette << " entry " << e.index;
  }
  for (const auto& palette : AppPalettes) EXPECT_EQ(palette[0], 161);
}

TEST(AppPalettes, MonochromeRepeatsItsDialogSetAndEqualsBlackAndWhite) {
  const auto& mono = AppPalettes[apMonochrome];
  EXPECT_EQ(AppPalettes[apBlackWhite], mono);
  // Entries 65 to 96 are the 32 entries compared; the copies start at 97 and 129. A change to one
  // entry, say 70, must be repeated at 102 and 134.
  for (int set : {97, 129}) {
    EXPECT_TRUE(std::equal(mono.begin() + 65, mono.begin() + 97, mono.begin() + set)) << set;
  }
}

}  // namespace
