/*
 * Checks that starting a TGlyphApplication picks the frame characters and icons that fit the
 * GlyphsLoaded flag. The choice lives in globals, so each case first selects the opposite set,
 * then sets the flag and constructs the application, and reads the globals while it still runs.
 */
#include "screen/frame_glyphs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/headless/headless_host.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"

namespace {

struct FrameCase {
  const char* name;
  bool glyphs_loaded;
  // The position in the array is the index into FrameChars, so the order matters.
  std::array<std::string, 3> frames;  // active, passive, dragging
  std::string close, zoom, restore, resize, check_box, check_box_marks;
  // Lets the test framework print the case name in place of the raw bytes.
  friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
};

// Makes a string of the character set, so that it can be compared with the expected one.
std::string Chars(const FrameCharSet& set) {
  return {set.begin(), set.end()};
}

class FrameGlyphs : public testing::TestWithParam<FrameCase> {
 protected:
  // The flag is global and would carry over into later tests.
  ~FrameGlyphs() override { GlyphsLoaded = false; }
  host::HeadlessHost host_;
};

TEST_P(FrameGlyphs, StartUpChoosesTheFramesAndIconsOfTheGlyphSet) {
  const FrameCase& param = GetParam();
  // Start from the other set's choice, so that start-up has to make its own.
  GlyphsLoaded = !param.glyphs_loaded;
  // Without this call a start-up that chose nothing could pass on what an earlier test had left.
  SelectFrameGlyphs();
  GlyphsLoaded = param.glyphs_loaded;
  TGlyphApplication application;
  for (int set = 0; set < 3; ++set) EXPECT_EQ(Chars(FrameChars[set]), param.frames[set]) << set;
  EXPECT_EQ(CloseIcon, param.close);
  EXPECT_EQ(ZoomIcon, param.zoom);
  EXPECT_EQ(RestoreIcon, param.restore);
  EXPECT_EQ(ResizeIcon, param.resize);
  EXPECT_EQ(CheckBoxIcon, param.check_box);
  EXPECT_EQ(CheckBoxMarks, param.check_box_marks);
  // The check box icons reach the limit of five characters exactly, in both sets.
  for (const std::string* icon :
       {&CloseIcon, &ZoomIcon, &RestoreIcon, &ResizeIcon, &CheckBoxIcon, &CheckBoxMarks}) {
    EXPECT_LE(icon->size(), 5u);
    EXPECT_EQ(icon->find('~'), std::string::npos);
  }
}

// With the glyph set the active, passive and dragging frames are the same; the plain set has a
// different one for each.
const std::string kGlyphFrame = "\xC9\xBB\xC8\xBC\xCD\xCF\xB6\xBA";

INSTANTIATE_TEST_SUITE_P(GlyphSwitch, FrameGlyphs,
                         testing::Values(FrameCase{"Glyphs",
                                                   true,
                                                   {kGlyphFrame, kGlyphFrame, kGlyphFrame},
                                                   "\xD5\xB8",
                                                   "\xD6\xB7",
                                                   "\xD3\xBD",
                                                   "\x1C\x1D",
                                                   " \xCC \xB9 ",
                                                   "\xCB\xCE"},
                                         FrameCase{"Plain",
                                                   false,
                                                   {"\xC9\xBB\xC8\xBC\xCD\xCD\xBA\xBA",
                                                    "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3",
                                                    "\xD5\xB8\xD4\xBE\xCD\xCD\xB3\xB3"},
                                                   " - ",
                                                   " \x1E ",
                                                   " \x1F ",
                                                   "\x11\x10",
                                                   " [ ] ",
                                                   " X"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
