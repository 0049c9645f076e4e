/*
 * Shows windows on the headless screen and compares them with expected pictures, with the glyph
 * set and in the plain style. One suite matches the characters and colours of a whole small window
 * while it is active, passive or dragged; the other matches the top line alone as icons, number,
 * title and size vary. A case's Glyphs value goes through the fixture's constructor to LookTest,
 * so the style is settled before the application is built. The test bodies set flags and number,
 * insert the window, change its state or size if the case asks for it, and then read the screen.
 */
#include "look/glyph_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "look/glyph_dialog.h"
#include "look_fixture.h"
#include "support/golden_screen.h"

namespace {

// Attributes of the default dialog colours: the title bar of an active window, that of a
// passive one, the lines, and the highlight of the plain icons (and the dragging lines).
const golden::Legend kColours = {{'B', 0xF0}, {'p', 0x70}, {'l', 0x9F}, {'h', 0x9A}};

enum class FrameState { kActive, kPassive, kDragging };

// One expected screen: picture holds the characters and attributes holds one letter of kColours
// for each cell. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct FrameCase {
  const char* name;
  Glyphs glyphs;
  FrameState state;
  const char* picture;
  const char* attributes;
};

class FramePictureTest : public LookTest, public testing::WithParamInterface<FrameCase> {
 protected:
  // GetParam() can be used here because the framework sets the parameter before it constructs the
  // fixture.
  FramePictureTest() : LookTest(GetParam().glyphs) {}
};

// A 20 by 5 window numbered 1 with every icon, titled "Title". While dragging, the framework's
// frame drawing fills the interior in the dragging colour, on the same background.
TEST_P(FramePictureTest, DrawsTheWindowInItsStateAndStyle) {
  auto* window = new TGlyphDialog(TRect(0, 0, 20, 5), "Title");
  // Added to the constructor's flags, which include the close icon but neither of these two, and
  // before Insert, which draws the frame.
  window->Flags |= wfGrow | wfZoom;
  window->Number = 1;
  Desktop->Insert(window);
  // The state is changed after Insert because inserting makes the window active; the active case
  // needs no further step.
  if (GetParam().state == FrameState::kPassive) window->SetState(sfActive, false);
  if (GetParam().state == FrameState::kDragging) window->SetState(sfDragging, true);
  EXPECT_TRUE(
      golden::ScreenMatches(host_, {0, 0}, GetParam().picture, GetParam().attributes, kColours));
}

// In both styles a passive window loses its icons but keeps its number. Dragging recolours
// different parts: with glyphs the lines turn to 'h' while the title bar and the grow icon keep
// 'B', but the plain frame turns to 'h' throughout, title included. In the active plain frame 'h'
// marks the square in column 3, the arrow in column 16 and the two cells of the grow corner.
INSTANTIATE_TEST_SUITE_P(
    Frames, FramePictureTest,
    testing::Values(FrameCase{"GlyphActive", Glyphs::kLoaded, FrameState::kActive, R"(
╒╕     Title    1 ╓╖
║                  ╢
║                  ╢
║                  ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧∟↔)",
                              R"(
BBBBBBBBBBBBBBBBBBBB
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllBB)"},
                    FrameCase{"GlyphPassive", Glyphs::kLoaded, FrameState::kPassive, R"(
       Title    1   
║                  ╢
║                  ╢
║                  ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝)",
                              R"(
pppppppppppppppppppp
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll)"},
                    FrameCase{"GlyphDragging", Glyphs::kLoaded, FrameState::kDragging, R"(
╒╕     Title    1 ╓╖
║                  ╢
║                  ╢
║                  ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧∟↔)",
                              R"(
BBBBBBBBBBBBBBBBBBBB
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhBB)"},
                    FrameCase{"PlainActive", Glyphs::kPlain, FrameState::kActive, R"(
╔═[■]═ Title 1═[↑]═╗
║                  ║
║                  ║
║                  ║
╚═════════════════─┘)",
                              R"(
lllhllllllllllllhlll
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllhh)"},
                    FrameCase{"PlainPassive", Glyphs::kPlain, FrameState::kPassive, R"(
┌───── Title 1─────┐
│                  │
│                  │
│                  │
└──────────────────┘)",
                              R"(
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll
llllllllllllllllllll)"},
                    FrameCase{"PlainDragging", Glyphs::kPlain, FrameState::kDragging, R"(
╒═[■]═ Title 1═[↑]═╕
│                  │
│                  │
│                  │
╘═════════════════─┘)",
                              R"(
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhhh
hhhhhhhhhhhhhhhhhhhh)"}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

// The title line of an active window at the screen's top left.
struct TopLineCase {
  const char* name;
  Glyphs glyphs;
  int width;
  // Any of wfClose, wfZoom and wfGrow; the window's other flags stay as its constructor set them.
  uint8_t flags;
  int number;
  const char* title;
  std::function<void(TWindow&)> change;  // done to the window once it is shown; may be empty
  const char* top_line;
};

class TopLineTest : public LookTest, public testing::WithParamInterface<TopLineCase> {
 protected:
  TopLineTest() : LookTest(GetParam().glyphs) {}
};

TEST_P(TopLineTest, ShowsTheIconsNumberAndTitleItHas) {
  const TopLineCase& c = GetParam();
  auto* window = new TGlyphDialog(TRect(0, 0, c.width, 6), c.title);
  // Clears the three icon flags before adding the case's own, so a case with 0 also loses the
  // close icon that the constructor gives. The arithmetic is done in int, hence the cast back to a
  // byte.
  window->Flags = static_cast<uint8_t>((window->Flags & ~(wfClose | wfZoom | wfGrow)) | c.flags);
  window->Number = c.number;
  Desktop->Insert(window);
  // Calling an empty function would throw, so it is tested first. The change comes after Insert
  // because zooming fills the desktop that holds the window: 20 columns become 80.
  if (c.change) c.change(*window);
  // Without attributes, and with a picture one row high, this compares just the characters of the
  // top line.
  EXPECT_TRUE(golden::ScreenMatches(host_, {0, 0}, c.top_line));
}

void Zoom(TWindow& window) {
  window.Zoom();
}
// 20 by 6 becomes 30 by 8, far short of the full screen, yet the restore icon is expected.
void GrowLarger(TWindow& window) {
  window.GrowTo(30, 8);
}
// Two columns narrower at the same height, which leaves the zoom icon in place.
void GrowSmaller(TWindow& window) {
  window.GrowTo(18, 6);
}

constexpr uint8_t kAll = wfClose | wfZoom | wfGrow;

// The title gets at most the width less 10: 20 columns show ten letters, and 10 columns show none.
// It is centred by integer halves, so "Title" starts in column (20 - 5) / 2 = 7. The number stands
// in column 20 - 3 = 17 without a zoom icon; with one it moves left to 16 in the glyph style and
// to 13 in the plain style. At ten columns the plain number would fall in column 10 - 7 = 3, where
// the close icon's square is shown instead.
INSTANTIATE_TEST_SUITE_P(
    TopLines, TopLineTest,
    testing::Values(
        TopLineCase{"GlyphNoIcons", Glyphs::kLoaded, 20, 0, 0, "Title", {}, "       Title        "},
        TopLineCase{"GlyphNumberNineWithoutZoom",
                    Glyphs::kLoaded,
                    20,
                    wfClose,
                    9,
                    "Title",
                    {},
                    "╒╕     Title     9  "},
        TopLineCase{"GlyphNumberZeroShowsNoDigit",
                    Glyphs::kLoaded,
                    20,
                    kAll,
                    0,
                    "Title",
                    {},
                    "╒╕     Title      ╓╖"},
        TopLineCase{"GlyphLongTitleIsCut",
                    Glyphs::kLoaded,
                    20,
                    kAll,
                    1,
                    "ABCDEFGHIJKLMNOP",
                    {},
                    "╒╕   ABCDEFGHIJ 1 ╓╖"},
        TopLineCase{
            "GlyphTenColumnsHaveNoTitle", Glyphs::kLoaded, 10, kAll, 0, "Title", {}, "╒╕      ╓╖"},
        TopLineCase{
            "GlyphZoomedShowsRestore", Glyphs::kLoaded, 20, kAll, 0, "", Zoom,
            "╒╕                                                                            ╙╜"},
        TopLineCase{"GlyphResizedLargerShowsRestore", Glyphs::kLoaded, 20, kAll, 0, "", GrowLarger,
                    "╒╕                          ╙╜"},
        TopLineCase{"GlyphResizedSmallerShowsZoom", Glyphs::kLoaded, 20, kAll, 0, "", GrowSmaller,
                    "╒╕              ╓╖"},
        TopLineCase{"PlainNoIcons", Glyphs::kPlain, 20, 0, 0, "Title", {}, "╔═════ Title ══════╗"},
        TopLineCase{"PlainNumberNineWithoutZoom",
                    Glyphs::kPlain,
                    20,
                    wfClose,
                    9,
                    "Title",
                    {},
                    "╔═[■]═ Title ════9═╗"},
        // The title's blanks cover the close icon's "]" and the zoom icon's "[", its letters
        // the number.
        TopLineCase{"PlainLongTitleCoversTheBrackets",
                    Glyphs::kPlain,
                    20,
                    kAll,
                    1,
                    "ABCDEFGHIJKLMNOP",
                    {},
                    "╔═[■ ABCDEFGHIJ ↑]═╗"},
        TopLineCase{
            "PlainTenColumnsHaveNoTitle", Glyphs::kPlain, 10, kAll, 1, "Title", {}, "╔═[■][↑]═╗"},
        TopLineCase{"PlainFortyColumns",
                    Glyphs::kPlain,
                    40,
                    wfClose | wfZoom,
                    0,
                    "",
                    {},
                    "╔═[■]══════════════════════════════[↑]═╗"},
        TopLineCase{
            "PlainFortyColumnsZoomed", Glyphs::kPlain, 40, wfClose | wfZoom, 0, "", Zoom,
            "╔═[■]══════════════════════════════════════════════════════════════════════[↓]═╗"}),
    [](const testing::TestParamInfo<TopLineCase>& param) { return std::string(param.param.name); });

}  // namespace
