/*
 * Holds the characters that frames and controls draw with, and switches them all together between
 * two looks. SelectFrameGlyphs reads GlyphsLoaded and fills FrameChars and the icon strings from
 * constant tables, so the flag must be settled before the call. The loaded look relies on
 * redefined character shapes, while the plain one uses stock line-drawing characters.
 */
#include "screen/frame_glyphs.h"

#include <string_view>

#include "screen/glyphs_loaded.h"

namespace {

// Unlike the line sets below, opposite edges differ here: the bottom edge is CFh against CDh at
// the top, the right edge B6h against BAh at the left.
constexpr FrameCharSet kGlyphFrame = {'\xC9', '\xBB', '\xC8', '\xBC',
                                      '\xCD', '\xCF', '\xB6', '\xBA'};
constexpr FrameCharSet kDoubleLineFrame = {'\xC9', '\xBB', '\xC8', '\xBC',
                                           '\xCD', '\xCD', '\xBA', '\xBA'};
constexpr FrameCharSet kSingleLineFrame = {'\xDA', '\xBF', '\xC0', '\xD9',
                                           '\xC4', '\xC4', '\xB3', '\xB3'};
// Double horizontal, single vertical lines.
constexpr FrameCharSet kMixedLineFrame = {'\xD5', '\xB8', '\xD4', '\xBE',
                                          '\xCD', '\xCD', '\xB3', '\xB3'};

struct Icons {
  std::string_view close, zoom, restore, resize, check_box, check_box_marks;
};
constexpr Icons kGlyphIcons = {"\xD5\xB8", "\xD6\xB7",    "\xD3\xBD",
                               "\x1C\x1D", " \xCC \xB9 ", "\xCB\xCE"};
// In the marks " X", index 0 is the blank of an unchecked box and index 1 the X of a checked one.
constexpr Icons kPlainIcons = {" - ", " \x1E ", " \x1F ", "\x11\x10", " [ ] ", " X"};

void SetIcons(const Icons& icons) {
  CloseIcon = icons.close;
  ZoomIcon = icons.zoom;
  RestoreIcon = icons.restore;
  ResizeIcon = icons.resize;
  CheckBoxIcon = icons.check_box;
  CheckBoxMarks = icons.check_box_marks;
}

void SelectGlyphShapes() {
  FrameChars[0] = kGlyphFrame;
  // The passive and dragged sets repeat the active one, so with loaded glyphs the frame characters
  // do not tell these states apart.
  FrameChars[1] = FrameChars[0];
  FrameChars[2] = FrameChars[0];
  SetIcons(kGlyphIcons);
}

void SelectPlainShapes() {
  FrameChars = {kDoubleLineFrame, kSingleLineFrame, kMixedLineFrame};
  SetIcons(kPlainIcons);
}

}  // namespace

// Until start-up chooses, the plain shapes, which read correctly with any character set.
std::array<FrameCharSet, 3> FrameChars = {kDoubleLineFrame, kSingleLineFrame, kMixedLineFrame};
std::string CloseIcon{kPlainIcons.close};
std::string ZoomIcon{kPlainIcons.zoom};
std::string RestoreIcon{kPlainIcons.restore};
std::string ResizeIcon{kPlainIcons.resize};
std::string CheckBoxIcon{kPlainIcons.check_box};
std::string CheckBoxMarks{kPlainIcons.check_box_marks};

FrameGlyphsProcedure FrameGlyphsProc = SelectFrameGlyphs;

void SelectFrameGlyphs() {
  if (GlyphsLoaded) {
    SelectGlyphShapes();
  } else {
    SelectPlainShapes();
  }
}
