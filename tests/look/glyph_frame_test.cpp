#include "look/glyph_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "look/glyph_dialog.h"
#include "look_fixture.h"
#include "support/golden_screen.h"

namespace {

// Attributes of the default dialog colours: the title bar of an active window, that of a
// passive one, the lines, and the highlight of the plain icons (and the dragging lines).
const golden::Legend kColours = {{'B', 0xF0}, {'p', 0x70}, {'l', 0x9F}, {'h', 0x9A}};

enum class FrameState { kActive, kPassive, kDragging };

struct FrameCase {
  const char* name;
  Glyphs glyphs;
  FrameState state;
  const char* picture;
  const char* attributes;
};

class FramePictureTest : public LookTest, public testing::WithParamInterface<FrameCase> {
 protected:
  FramePictureTest() : LookTest(GetParam().glyphs) {}
};

// A 20 by 5 window numbered 1 with every icon, titled "Title". While dragging, the framework's
// frame drawing fills the interior in the dragging colour, on the same background.
TEST_P(FramePictureTest, DrawsTheWindowInItsStateAndStyle) {
  auto* window = new TGlyphDialog(TRect(0, 0, 20, 5), "Title");
  window->Flags |= wfGrow | wfZoom;
  window->Number = 1;
  Desktop->Insert(window);
  if (GetParam().state == FrameState::kPassive) window->SetState(sfActive, false);
  if (GetParam().state == FrameState::kDragging) window->SetState(sfDragging, true);
  EXPECT_TRUE(
      golden::ScreenMatches(host_, {0, 0}, GetParam().picture, GetParam().attributes, kColours));
}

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

}  // namespace
