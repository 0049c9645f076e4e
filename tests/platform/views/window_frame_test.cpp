// A window built with a frame of its own, and the parts of a window that drag it or send it
// commands.
#include <gtest/gtest.h>

#include "platform/dialogs/tdialog.h"
#include "platform/program_fixture.h"
#include "platform/views/owner_window.h"
#include "platform/views/tdesktop.h"
#include "platform/views/tframe.h"
#include "platform/views/tprogram.h"
#include "platform/views/twindow.h"

namespace {

class MarkedFrame : public TFrame {
 public:
  using TFrame::TFrame;
};

TFrame* NewMarkedFrame(const TRect& extent) {
  return new MarkedFrame(extent);
}

class FramedWindow : public TWindow {
 public:
  explicit FramedWindow(FrameFactory factory) : TWindow(TRect(0, 0, 20, 8), "", 0, factory) {}
};

class FramedDialog : public TDialog {
 public:
  FramedDialog() : TDialog(TRect(0, 0, 20, 8), "", NewMarkedFrame) {}
};

// A derived window's InitFrame could not be reached from the window's constructor: its frame
// could only be swapped in afterwards.
TEST(WindowFrameFactoryTest, ConstructorBuildsTheFrameTheFactoryMakes) {
  FramedWindow window(NewMarkedFrame);
  ASSERT_NE(dynamic_cast<MarkedFrame*>(window.Frame), nullptr);
  EXPECT_EQ(window.Frame->Owner, &window);
  EXPECT_EQ(window.Frame->Size, (TPoint{20, 8}));
  FramedDialog dialog;
  EXPECT_NE(dynamic_cast<MarkedFrame*>(dialog.Frame), nullptr);
}

TEST(WindowFrameFactoryTest, NoFactoryGivesAWindowWithoutFrame) {
  FramedWindow window(nullptr);
  EXPECT_EQ(window.Frame, nullptr);
  EXPECT_EQ(window.First(), nullptr);
}

TEST(WindowFrameFactoryTest, PublicConstructorsKeepTheFrameworksFrame) {
  TWindow window(TRect(0, 0, 20, 8), "", 0);
  ASSERT_NE(window.Frame, nullptr);
  EXPECT_EQ(dynamic_cast<MarkedFrame*>(window.Frame), nullptr);
}

class OwnerWindowTest : public ProgramTest {};

// A part of a window that drags the window when pressed.
class Handle : public TView {
 public:
  using TView::TView;
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) DragOwnerWindow(*this, event, dmDragMove);
  }
};

// The frame's drag and post helpers were its own: any part of a window may now use them.
TEST_F(OwnerWindowTest, AnyPartOfAWindowDragsItWithinTheDesktop) {
  auto* window = new TWindow(TRect(10, 5, 40, 15), "", 0);
  window->Insert(new Handle(TRect(2, 2, 10, 4)));
  Desktop->Insert(window);
  host_.QueueMouseDown(14, 8);
  host_.QueueMouseMove(4, 30);
  host_.QueueMouseUp(4, 30);
  RunScript();
  // Held three rows below its top, the window follows the mouse 10 left and down to the last
  // row of the screen.
  EXPECT_EQ(window->GetBounds(), TRect(0, 21, 30, 31));
}

TEST_F(OwnerWindowTest, PostedCommandIsAddressedToTheWindow) {
  auto* window = new TWindow(TRect(10, 5, 40, 15), "", 0);
  auto* part = new TView(TRect(2, 2, 10, 4));
  window->Insert(part);
  Desktop->Insert(window);
  TEvent event;
  event.What = evMouseDown;
  PostToOwnerWindow(*part, event, cmZoom);
  EXPECT_EQ(event.What, evNothing);
  EXPECT_EQ(TProgram::Pending.What, evCommand);
  EXPECT_EQ(TProgram::Pending.Message.Command, cmZoom);
  EXPECT_EQ(TProgram::Pending.Message.InfoPtr, window);
  TProgram::Pending.What = evNothing;
}

}  // namespace
