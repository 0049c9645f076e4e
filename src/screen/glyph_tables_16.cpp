// The 16-row glyph tables.

#include "machine/bios/rom_font.h"
#include "screen/glyph_art.h"
#include "screen/glyph_tables.h"

namespace {

// clang-format off
// Window frames: 2-pixel lines flush with the cell borders, so that a frame reads as one thin
// rectangle around the window.
constexpr auto kFrameTop = DrawStrip<3, 16>({0xC9, 0xCD, 0xBB}, {
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
});
// The line lies in rows 14 and 15, so the corners carry the sides down to it: C8h is C0h in rows
// 0-13 and FFh in the last two. The bottom edge has its own code, CFh, because CDh has its line at
// the top of the cell. In VGA nine-dot text cells with line graphics enabled, codes C0h-DFh repeat
// their eighth pixel in the ninth dot, which keeps C8h and CFh joined to the cell on their right.
constexpr auto kFrameBottom = DrawStrip<3, 16>({0xC8, 0xCF, 0xBC}, {
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
});
// Each side fills all 16 rows, so stacked cells make one unbroken line. The two cells are drawn
// together here but belong to opposite edges of a window: BAh is C0h in every row and B6h is 03h,
// in line with the corners above and below.
constexpr auto kFrameSides = DrawStrip<2, 16>({0xBA, 0xB6}, {
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
});

// Title bar buttons: a 14 x 14 block over two cells with the symbol cut out of it.
constexpr auto kCloseButton = DrawStrip<2, 16>({0xD5, 0xB8}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XX..........XX.",
    ".XX..........XX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});
// The arrow is cut out in rows 5-9, widening from 2 to 10 pixels around the border between the
// cells. Each cell therefore holds only half of it, and D6h must stand directly left of B7h: row 9
// is 60h in D6h and 06h in B7h.
constexpr auto kZoomButton = DrawStrip<2, 16>({0xD6, 0xB7}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXX..XXXXXX.",
    ".XXXXX....XXXXX.",
    ".XXXX......XXXX.",
    ".XXX........XXX.",
    ".XX..........XX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});
// The zoom arrow turned upside down in the same rows 5-9, now narrowing from 10 pixels to 2, so
// the symbol keeps its place when one button replaces the other.
constexpr auto kRestoreButton = DrawStrip<2, 16>({0xD3, 0xBD}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XX..........XX.",
    ".XXX........XXX.",
    ".XXXX......XXXX.",
    ".XXXXX....XXXXX.",
    ".XXXXXX..XXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});
// A vertical and a horizontal double-headed arrow cross in the middle, where rows 7 and 8 leave
// only the block's outer pixels (40h and 02h). These codes lie outside B4h-D7h and are loaded
// because GlyphLoadSet lists them separately; a shape moved to a code outside that set would never
// reach the character generator.
constexpr auto kResizeGrip = DrawStrip<2, 16>({0x1C, 0x1D}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXX..XXXXXX.",
    ".XXXXX....XXXXX.",
    ".XXXX......XXXX.",
    ".XXX.XX..XX.XXX.",
    ".XX..XX..XX..XX.",
    ".X............X.",
    ".X............X.",
    ".XX..XX..XX..XX.",
    ".XXX.XX..XX.XXX.",
    ".XXXX......XXXX.",
    ".XXXXX....XXXXX.",
    ".XXXXXX..XXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});

// Check box: left side, middle (unchecked), right side; the right side and the bottom are
// 2 pixels thick, a shadow.
constexpr auto kCheckBox = DrawStrip<3, 16>({0xCC, 0xCB, 0xB9}, {
    "........................",
    "........................",
    "......XXXXXXXXXXXX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......XXXXXXXXXXXX......",
    "......XXXXXXXXXXXX......",
    "........................",
    "........................",
});
// Takes the place of CBh between the same two sides, so rows 2, 12 and 13 must stay full as they
// are there, or the outline would break. The mark keeps to rows 4-9, clear of both lines.
constexpr auto kCheckBoxChecked = DrawStrip<1, 16>({0xCE}, {
    "........",
    "........",
    "XXXXXXXX",
    "........",
    "......X.",
    ".....XX.",
    "X...XX..",
    "XX.XX...",
    ".XXX....",
    "..X.....",
    "........",
    "........",
    "XXXXXXXX",
    "XXXXXXXX",
    "........",
    "........",
});

// Radio button: left arc, middle (off), right arc of a round outline.
constexpr auto kRadioButton = DrawStrip<3, 16>({0xD4, 0xCA, 0xBE}, {
    "........................",
    "........................",
    ".......XXXXXXXXXX.......",
    ".....XX..........XX.....",
    "....X..............X....",
    "...X................X...",
    "...X................X...",
    "...X................X...",
    "...X................X...",
    "...X................X...",
    "...X................X...",
    "....X..............X....",
    ".....XX..........XX.....",
    ".......XXXXXXXXXX.......",
    "........................",
    "........................",
});
// Replaces CAh between the same two arcs, so rows 2 and 13 repeat its outline. The dot fills rows
// 5-10, centred between them, with 3Ch in its first and last row and 7Eh in the four between.
constexpr auto kRadioButtonOn = DrawStrip<1, 16>({0xD0}, {
    "........",
    "........",
    "XXXXXXXX",
    "........",
    "........",
    "..XXXX..",
    ".XXXXXX.",
    ".XXXXXX.",
    ".XXXXXX.",
    ".XXXXXX.",
    "..XXXX..",
    "........",
    "........",
    "XXXXXXXX",
    "........",
    "........",
});

// Rows 6-11 repeat the mark of the checked box two rows lower, and rows 4 and 5 lengthen its
// stroke to the right border. With no outline around it, this glyph can use the whole cell width.
constexpr auto kTick = DrawStrip<1, 16>({0xB5}, {
    "........",
    "........",
    "........",
    "........",
    ".......X",
    "......XX",
    "......X.",
    ".....XX.",
    "X...XX..",
    "XX.XX...",
    ".XXX....",
    "..X.....",
    "........",
    "........",
    "........",
    "........",
});

// Left- and right-pointing triangles, tips in row 7; side by side they read as one
// double-headed arrow.
constexpr auto kTriangles = DrawStrip<2, 16>({0x11, 0x10}, {
    "................",
    "................",
    ".......X.X......",
    "......XX.XX.....",
    ".....XXX.XXX....",
    "....XXXX.XXXX...",
    "...XXXXX.XXXXX..",
    "..XXXXXX.XXXXXX.",
    "...XXXXX.XXXXX..",
    "....XXXX.XXXX...",
    ".....XXX.XXX....",
    "......XX.XX.....",
    ".......X.X......",
    "................",
    "................",
    "................",
});
// clang-format on

}  // namespace

// Defined in this order in one translation unit, so the redefined table is made from the
// finished standard one.
const GlyphTable16 StandardGlyphs16 = pc::RomFont16();
// The strips cover 3+3+2+2+2+2+2+3+1+3+1+1+2 = 27 distinct codes, the same as RedefinedCodes, so
// none overlaps another. A new strip must be added to this call to take effect, and its codes to
// RedefinedCodes and kRoles. The extern declaration in the header gives this const table external
// linkage; without it the name would be local to this source.
const GlyphTable16 RedefinedGlyphs16 =
    Repainted(StandardGlyphs16, kFrameTop, kFrameBottom, kFrameSides, kCloseButton, kZoomButton,
              kRestoreButton, kResizeGrip, kCheckBox, kCheckBoxChecked, kRadioButton,
              kRadioButtonOn, kTick, kTriangles);
