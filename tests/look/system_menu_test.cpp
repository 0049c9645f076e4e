#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "look/glyph_dialog.h"
#include "look/system_menu_box.h"
#include "look_fixture.h"
#include "recording_dialog.h"
#include "support/golden_screen.h"

namespace {

bool MenuIsOpen() {
  return dynamic_cast<TSystemMenuBox*>(TView::TheTopView) != nullptr;
}

class SystemMenuTest : public LookTest {
 protected:
  // The close icon of the dialog's glyph frame.
  static constexpr int kCloseColumn = 10;
  static constexpr int kTitleRow = 5;

  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }

  // Runs the dialog modally over the script; its end command.
  uint16_t RunModal() { return Desktop->ExecView(dialog_); }

  // The dialog inserted in the desktop, run by the program's loop over the script.
  void RunInDesktop() {
    Desktop->Insert(dialog_);
    RunScript();
  }

  WindowLog log_;
  RecordingDialog* dialog_ = new RecordingDialog(log_, TRect(10, 5, 40, 14));
};

TEST_F(SystemMenuTest, OpensUnderTheTitleLineWithCloseMoveAndTheAddedItems) {
  host_.QueueKey(kbAltF10);
  Check([this] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {10, 5}, R"(
╒╕          Window      
 ┌───────────────┐      
 │ Close  Alt-F3 │      
 │ Move  Ctrl+F5 │      
 │ Extra         │      
 └───────────────┘      )"));
  });
  host_.QueueKey(kbEsc);
  RunInDesktop();
}

// Alt-F10 opens the menu of a window that is not modal, Alt-Space that of a modal one; the other
// key does nothing.
TEST_F(SystemMenuTest, KeyThatOpensTheMenuDependsOnTheWindowBeingModal) {
  host_.QueueKey(kbAltSpace);
  Check([] { EXPECT_FALSE(MenuIsOpen()) << "Alt-Space, not modal"; });
  host_.QueueKey(kbAltF10);
  Check([] { EXPECT_TRUE(MenuIsOpen()) << "Alt-F10, not modal"; });
  host_.QueueKey(kbEsc);
  RunInDesktop();
  EXPECT_TRUE(log_.commands.empty());
}

TEST_F(SystemMenuTest, ModalWindowOpensItsMenuWithAltSpace) {
  host_.QueueKey(kbAltF10);
  Check([] { EXPECT_FALSE(MenuIsOpen()) << "Alt-F10, modal"; });
  host_.QueueKey(kbAltSpace);
  Check([] { EXPECT_TRUE(MenuIsOpen()) << "Alt-Space, modal"; });
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(RunModal(), cmCancel);
  delete dialog_;
  EXPECT_EQ(log_.commands, (std::vector<uint16_t>{cmCancel}));
}

TEST_F(SystemMenuTest, SingleClickOnTheCloseIconOpensTheMenuOnceReleased) {
  host_.QueueMouseDown(kCloseColumn, kTitleRow);
  Check([] { EXPECT_FALSE(MenuIsOpen()) << "while the button is held"; });
  host_.QueueMouseMove(30, 12);
  host_.QueueMouseUp(30, 12);
  Check([] { EXPECT_TRUE(MenuIsOpen()) << "after the release, wherever it was"; });
  host_.QueueKey(kbEsc);
  RunInDesktop();
  EXPECT_FALSE(log_.closed);
  EXPECT_TRUE(log_.commands.empty());
}

TEST_F(SystemMenuTest, LeavingTheMenuWithoutAChoicePostsNothing) {
  host_.QueueKey(kbAltF10);
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbAltF10);
  host_.QueueClick(60, 20);
  Check([] { EXPECT_FALSE(MenuIsOpen()); });
  RunInDesktop();
  EXPECT_TRUE(log_.commands.empty());
}

class SystemMenuChoiceTest : public LookTest {};

TEST_F(SystemMenuChoiceTest, ChosenItemReachesTheWindowAsItsCommand) {
  struct Case {
    const char* name;
    std::function<void(host::HeadlessHost&)> choose;
    uint16_t command;
  };
  const Case cases[] = {
      {"hot letter of Close", [](host::HeadlessHost& h) { h.QueueText("c"); }, cmClose},
      {"shortcut of Close", [](host::HeadlessHost& h) { h.QueueKey(kbAltF3); }, cmClose},
      {"Enter on Close", [](host::HeadlessHost& h) { h.QueueKey(kbEnter); }, cmClose},
      {"click on Move",
       [](host::HeadlessHost& h) {
         h.QueueClick(14, 8);
         h.QueueKey(kbEnter);  // ends the keyboard move
       },
       cmResize},
      {"hot letter of the added item", [](host::HeadlessHost& h) { h.QueueText("e"); }, cmExtra},
  };
  for (const Case& c : cases) {
    WindowLog log;
    auto* dialog = new RecordingDialog(log, TRect(10, 5, 40, 14));
    Desktop->Insert(dialog);
    host_.QueueKey(kbAltF10);
    c.choose(host_);
    RunScript();
    ASSERT_FALSE(log.commands.empty()) << c.name;
    EXPECT_EQ(log.commands.front(), c.command) << c.name;
    if (!log.closed) delete dialog;
  }
}

TEST_F(SystemMenuTest, CloseFromTheMenuClosesTheWindow) {
  host_.QueueKey(kbAltF10);
  host_.QueueText("c");
  RunInDesktop();
  EXPECT_TRUE(log_.closed);
}

TEST_F(SystemMenuTest, CloseFromTheMenuOfAModalDialogEndsItCancelled) {
  host_.QueueKey(kbAltSpace);
  host_.QueueText("c");
  EXPECT_EQ(RunModal(), cmCancel);
  delete dialog_;
}

// The first click of the pair opens the menu; the second, outside the box, closes the menu and
// reaches the close icon as a double click.
TEST_F(SystemMenuTest, DoubleClickOnTheCloseIconClosesThroughTheMenuItOpens) {
  host_.QueueDoubleClick(kCloseColumn, kTitleRow);
  RunInDesktop();
  EXPECT_TRUE(log_.closed);
  EXPECT_EQ(log_.commands, (std::vector<uint16_t>{cmClose}));
}

TEST_F(SystemMenuTest, DoubleClickOnTheCloseIconClosesWhileTheMenuIsOpenByKey) {
  host_.QueueKey(kbAltF10);
  host_.QueueDoubleClick(kCloseColumn, kTitleRow);
  RunInDesktop();
  EXPECT_TRUE(log_.closed);
}

TEST_F(SystemMenuTest, DoubleClickOnTheCloseIconEndsAModalDialogCancelled) {
  host_.QueueDoubleClick(kCloseColumn, kTitleRow);
  EXPECT_EQ(RunModal(), cmCancel);
  delete dialog_;
}

TEST_F(SystemMenuTest, WindowWithoutSystemMenuClosesOnASingleClick) {
  dialog_->Flags &= static_cast<uint8_t>(~wfSystemMenu);
  host_.QueueKey(kbAltF10);
  Check([] { EXPECT_FALSE(MenuIsOpen()); });
  host_.QueueClick(kCloseColumn, kTitleRow);
  RunInDesktop();
  EXPECT_TRUE(log_.closed);
}

// The menu box keeps to the row under the title line even where it runs off the screen.
TEST_F(SystemMenuTest, OpensBelowTheTitleLineAtTheBottomOfTheScreen) {
  TRect bottom(10, 22, 40, 31);
  dialog_->Locate(bottom);
  host_.QueueKey(kbAltF10);
  Check([] {
    ASSERT_TRUE(MenuIsOpen());
    EXPECT_EQ(TView::TheTopView->Origin, (TPoint{10, 23}));
  });
  host_.QueueKey(kbEsc);
  RunInDesktop();
}

class PlainSystemMenuTest : public LookTest {
 protected:
  PlainSystemMenuTest() : LookTest(Glyphs::kPlain) {}
};

// In the plain style the close icon, and its click area, begin two columns in.
TEST_F(PlainSystemMenuTest, ClickOnThePlainCloseIconOpensTheMenu) {
  WindowLog log;
  auto* dialog = new RecordingDialog(log, TRect(10, 5, 40, 14));
  Desktop->Insert(dialog);
  host_.QueueClick(10, 5);
  host_.QueueAction([] { EXPECT_FALSE(MenuIsOpen()) << "left of the icon"; });
  host_.QueueClick(12, 5);
  host_.QueueAction([] { EXPECT_TRUE(MenuIsOpen()) << "on the icon"; });
  host_.QueueKey(kbEsc);
  RunScript();
  EXPECT_TRUE(log.commands.empty());
  delete dialog;
}

}  // namespace
