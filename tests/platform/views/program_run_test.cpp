// A whole session: a window and a modal dialog on the desktop, the window moved, resized and
// zoomed by keyboard and mouse, both closed; the screen checked at each step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dialogs/tdialog.h"
#include "platform/program_fixture.h"
#include "platform/views/tdesktop.h"
#include "platform/views/twindow.h"
#include "support/golden_screen.h"

namespace {

// Keys a program would give to its window commands, and F2 for a dialog.
class SessionApp : public WholeScreenApp {
 public:
  void HandleEvent(TEvent& event) override {
    WholeScreenApp::HandleEvent(event);
    if (event.What != evKeyDown) return;
    switch (event.KeyDown.KeyCode) {
      case kbCtrlF5:
        Post(cmResize);
        break;
      case kbF5:
        Post(cmZoom);
        break;
      case kbF2:
        ClearEvent(event);
        dialog_result = ExecuteDialog(new TDialog(TRect(20, 8, 60, 16), "Question"), nullptr);
        return;
      default:
        return;
    }
    ClearEvent(event);
  }
  uint16_t dialog_result = 0;

 private:
  void Post(uint16_t command) {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = command;
    PutEvent(e);
  }
};

class ProgramRunTest : public ProgramTest {
 protected:
  void SetUp() override { app_ = std::make_unique<SessionApp>(); }
  SessionApp& App() { return static_cast<SessionApp&>(*app_); }
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
};

TEST_F(ProgramRunTest, WindowAndDialogSession) {
  auto* window = new TWindow(TRect(10, 3, 50, 15), "Work", 1);
  Desktop->Insert(window);

  // Keyboard: move right 5 and down 2, then 4 wider.
  host_.QueueKey(kbCtrlF5);
  for (int i = 0; i < 5; ++i) host_.QueueKey(kbRight);
  for (int i = 0; i < 2; ++i) host_.QueueKey(kbDown);
  for (int i = 0; i < 4; ++i) QueueShifted(kbRight >> 8);
  host_.QueueKey(kbEnter);
  Check([&] {
    EXPECT_EQ(window->GetBounds(), TRect(15, 5, 59, 17));
    EXPECT_TRUE(golden::ScreenMatches(host_, {15, 5}, "╔"));
    EXPECT_TRUE(golden::ScreenMatches(host_, {10, 3}, "░"));  // the old place is desktop again
  });

  // Mouse: drag the title line up and left, then shrink by the corner.
  host_.QueueMouseDown(30, 5);
  host_.QueueMouseMove(25, 2);
  host_.QueueMouseUp(25, 2);
  Check([&] { EXPECT_EQ(window->GetBounds(), TRect(10, 2, 54, 14)); });
  host_.QueueMouseDown(53, 13);
  host_.QueueMouseUp(43, 11);
  Check([&] {
    EXPECT_EQ(window->GetBounds(), TRect(10, 2, 44, 12));
    EXPECT_TRUE(golden::ScreenMatches(host_, {10, 11}, "╚═══════════════════════════════─┘"));
  });

  // Zoom and back.
  host_.QueueKey(kbF5);
  Check([&] {
    EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 25));
    EXPECT_TRUE(golden::ScreenMatches(host_, {75, 0}, "[↕]"));  // the icon to zoom back
  });
  host_.QueueKey(kbF5);
  Check([&] { EXPECT_EQ(window->GetBounds(), TRect(10, 2, 44, 12)); });

  // A modal dialog over the window, ended with Esc.
  host_.QueueKey(kbF2);
  Check([&] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {20, 8}, "╔"));
    EXPECT_TRUE(golden::ScreenMatches(host_, {34, 8}, "═ Question "));
  });
  host_.QueueKey(kbEsc);
  Check([&] {
    EXPECT_EQ(App().dialog_result, cmCancel);
    EXPECT_TRUE(golden::ScreenMatches(host_, {44, 8}, "░░░░░░░░░░░░░░░░"));
    EXPECT_TRUE(golden::ScreenMatches(host_, {43, 8}, "║"));  // the window's edge shows again
  });

  // The window's close icon.
  host_.QueueClick(13, 2);
  Check([&] {
    EXPECT_EQ(Desktop->Current, nullptr);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Row(row), std::string(80, '\xB0')) << row;
  });
  RunScript();
}

}  // namespace
