#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look/glyph_frame.h"
#include "look_fixture.h"
#include "recording_dialog.h"

namespace {

// A click on the title line of a 40-column window at (0, 2) to (40, 10) and the command it
// sends. The window has close and zoom icons and no system menu.
struct ClickCase {
  int column;
  bool twice;
  std::vector<uint16_t> commands;
};

struct ClickAreaCase {
  const char* name;
  Glyphs glyphs;
  uint8_t flags;
  std::vector<ClickCase> clicks;
};

class ClickAreaTest : public LookTest, public testing::WithParamInterface<ClickAreaCase> {
 protected:
  ClickAreaTest() : LookTest(GetParam().glyphs) {}
};

TEST_P(ClickAreaTest, ClickOnTheTitleLineClosesOrZoomsByWhereItFalls) {
  for (const ClickCase& click : GetParam().clicks) {
    WindowLog log;
    auto* window = new RecordingDialog(log, TRect(0, 2, 40, 10));
    window->Flags = GetParam().flags;
    Desktop->Insert(window);
    if (click.twice) {
      host_.QueueDoubleClick(click.column, 2);
    } else {
      host_.QueueClick(click.column, 2);
    }
    RunScript();
    const std::string where =
        "column " + std::to_string(click.column) + (click.twice ? ", double click" : "");
    EXPECT_EQ(log.commands, click.commands) << where;
    if (!log.closed) delete window;
  }
}

constexpr uint8_t kIcons = wfMove | wfClose | wfZoom;

// The plain close area is 2 to 4 and the zoom area 35 to 37 (the plain icons' widths, from
// column 2 and to column 37); the glyph areas are the glyph icons' two cells at either end.
INSTANTIATE_TEST_SUITE_P(
    Areas, ClickAreaTest,
    testing::Values(
        ClickAreaCase{"Plain",
                      Glyphs::kPlain,
                      kIcons | wfPlainFrame,
                      {{1, false, {}},
                       {2, false, {cmClose}},
                       {4, false, {cmClose}},
                       {5, false, {}},
                       {34, false, {}},
                       {35, false, {cmZoom}},
                       {37, false, {cmZoom}},
                       {38, false, {}},
                       {3, true, {cmClose}},
                       {20, true, {cmZoom}}}},
        ClickAreaCase{"Glyph",
                      Glyphs::kLoaded,
                      kIcons,
                      {{0, false, {cmClose}},
                       {1, false, {cmClose}},
                       {2, false, {}},
                       {37, false, {}},
                       {38, false, {cmZoom}},
                       {39, false, {cmZoom}},
                       {0, true, {cmClose}},
                       {20, true, {cmZoom}}}},
        // The areas do not depend on the icons being there: the window ignores what it lacks.
        ClickAreaCase{"GlyphWithoutIcons",
                      Glyphs::kLoaded,
                      wfMove,
                      {{0, false, {cmClose}}, {39, false, {cmZoom}}, {20, true, {cmZoom}}}}),
    [](const testing::TestParamInfo<ClickAreaCase>& param) {
      return std::string(param.param.name);
    });

class FrameDragTest : public LookTest {
 protected:
  // Presses at (column, row), moves the mouse by (dx, dy) and lets go there.
  void Drag(int column, int row, int dx, int dy) {
    host_.QueueMouseDown(column, row);
    host_.QueueMouseMove(column + dx, row + dy);
    host_.QueueMouseUp(column + dx, row + dy);
  }

  WindowLog log_;
  RecordingDialog* window_ = new RecordingDialog(log_, TRect(10, 5, 40, 14));
};

TEST_F(FrameDragTest, AnyOtherFrameCellMovesAMovableWindow) {
  struct Case {
    const char* name;
    int column;
    int row;
  };
  Desktop->Insert(window_);
  for (const Case& c : {Case{"title line", 20, 5}, Case{"left side", 10, 8},
                        Case{"right side", 39, 8}, Case{"bottom line", 20, 13}}) {
    TRect start(10, 5, 40, 14);
    window_->Locate(start);
    Drag(c.column, c.row, 3, 2);
    RunScript();
    EXPECT_EQ(window_->GetBounds(), TRect(13, 7, 43, 16)) << c.name;
  }
}

TEST_F(FrameDragTest, WindowThatCannotMoveStaysPut) {
  window_->Flags &= static_cast<uint8_t>(~wfMove);
  Desktop->Insert(window_);
  Drag(10, 8, 3, 2);
  Drag(20, 5, 3, 2);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(10, 5, 40, 14));
}

TEST_F(FrameDragTest, ResizeCornerOfAnActiveWindowResizesIt) {
  window_->Flags |= wfGrow;
  Desktop->Insert(window_);
  Drag(39, 13, 5, 3);
  RunScript();
  EXPECT_EQ(window_->GetBounds(), TRect(10, 5, 45, 17));
}

}  // namespace
