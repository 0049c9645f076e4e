// The 8-row glyph tables, for screens of more than 25 rows: the same designs as the 16-row
// ones, in 8 rows.

#include "machine/bios/rom_font.h"
#include "screen/glyph_art.h"
#include "screen/glyph_tables.h"

namespace {

// clang-format off
constexpr auto kFrameTop = DrawStrip<3, 8>({0xC9, 0xCD, 0xBB}, {
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
});
// The line keeps its 2-pixel thickness and takes rows 6 and 7, so C8h is C0h in rows 0-5 and FFh
// in the last two.
constexpr auto kFrameBottom = DrawStrip<3, 8>({0xC8, 0xCF, 0xBC}, {
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XX....................XX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
});
// All 8 rows are filled, so the sides meet the corners and each other without gaps.
constexpr auto kFrameSides = DrawStrip<2, 8>({0xBA, 0xB6}, {
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
    "XX............XX",
});

// Title bar buttons: a 14 x 6 block over two cells with the symbol cut out of it.
constexpr auto kCloseButton = DrawStrip<2, 8>({0xD5, 0xB8}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    ".XX..........XX.",
    ".XX..........XX.",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});
// One step shorter than the 16-row arrow: rows 2-5 open 2, 4, 6 and 8 pixels, leaving rows 1 and 6
// as the block's solid edges.
constexpr auto kZoomButton = DrawStrip<2, 8>({0xD6, 0xB7}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXX..XXXXXX.",
    ".XXXXX....XXXXX.",
    ".XXXX......XXXX.",
    ".XXX........XXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});
// The same four rows as the zoom arrow in reverse order, 8 pixels down to 2.
constexpr auto kRestoreButton = DrawStrip<2, 8>({0xD3, 0xBD}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXX........XXX.",
    ".XXXX......XXXX.",
    ".XXXXX....XXXXX.",
    ".XXXXXX..XXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});
// These are rows 5, 7, 8 and 10 of the 16-row grip between two solid rows; the heads of the
// vertical arrow are dropped and only its 2-pixel stem remains.
constexpr auto kResizeGrip = DrawStrip<2, 8>({0x1C, 0x1D}, {
    "................",
    ".XXXXXXXXXXXXXX.",
    ".XXX.XX..XX.XXX.",
    ".X............X.",
    ".X............X.",
    ".XXX.XX..XX.XXX.",
    ".XXXXXXXXXXXXXX.",
    "................",
});

// The bottom keeps its double thickness in rows 5 and 6, which leaves rows 2-4 for the inside.
constexpr auto kCheckBox = DrawStrip<3, 8>({0xCC, 0xCB, 0xB9}, {
    "........................",
    "......XXXXXXXXXXXX......",
    "......X.........XX......",
    "......X.........XX......",
    "......X.........XX......",
    "......XXXXXXXXXXXX......",
    "......XXXXXXXXXXXX......",
    "........................",
});
// Rows 1, 5 and 6 continue the box outline, so the mark is squeezed into the three rows between:
// 06h, D8h and 70h.
constexpr auto kCheckBoxChecked = DrawStrip<1, 8>({0xCE}, {
    "........",
    "XXXXXXXX",
    ".....XX.",
    "XX.XX...",
    ".XXX....",
    "XXXXXXXX",
    "XXXXXXXX",
    "........",
});

// The sides stand in columns 4 and 19, one pixel further in than in the 16-row outline.
constexpr auto kRadioButton = DrawStrip<3, 8>({0xD4, 0xCA, 0xBE}, {
    "........................",
    ".......XXXXXXXXXX.......",
    ".....XX..........XX.....",
    "....X..............X....",
    "....X..............X....",
    ".....XX..........XX.....",
    ".......XXXXXXXXXX.......",
    "........................",
});
// Rows 1 and 6 must match the middle of the empty button. The dot takes all four rows between
// them, 2, 4, 4 and 2 pixels wide, so it touches the outline.
constexpr auto kRadioButtonOn = DrawStrip<1, 8>({0xD0}, {
    "........",
    "XXXXXXXX",
    "...XX...",
    "..XXXX..",
    "..XXXX..",
    "...XX...",
    "XXXXXXXX",
    "........",
});

// Uses rows 1-6, twice the height of the mark in the checked box, as no outline takes up rows
// here.
constexpr auto kTick = DrawStrip<1, 8>({0xB5}, {
    "........",
    ".......X",
    "......XX",
    "X....XX.",
    "XX..XX..",
    ".XXXX...",
    "..XX....",
    "........",
});

// Rows 3 and 4 are both the widest, which centres the shape in an even number of rows. The blank
// first column of 10h separates the two bases when the cells stand side by side.
constexpr auto kTriangles = DrawStrip<2, 8>({0x11, 0x10}, {
    "................",
    ".......X.X......",
    ".....XXX.XXX....",
    "...XXXXX.XXXXX..",
    "...XXXXX.XXXXX..",
    ".....XXX.XXX....",
    ".......X.X......",
    "................",
});
// clang-format on

}  // namespace

// Defined in this order in one translation unit, so the redefined table is made from the
// finished standard one.
const GlyphTable8 StandardGlyphs8 = pc::RomFont8();
// The strip names repeat those of the 16-row tables without clashing, because each set is in an
// unnamed namespace. Both sets must redraw the same codes, since kRoles is applied to both tables.
const GlyphTable8 RedefinedGlyphs8 =
    Repainted(StandardGlyphs8, kFrameTop, kFrameBottom, kFrameSides, kCloseButton, kZoomButton,
              kRestoreButton, kResizeGrip, kCheckBox, kCheckBoxChecked, kRadioButton,
              kRadioButtonOn, kTick, kTriangles);
