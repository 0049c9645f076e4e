// The file dialog by keyboard as a new user meets it: Enter right after Tab into the list,
// typing in the list, and typing again after an error message.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs/file_dialog_fixture.h"
#include "platform/dialogs/tfileinputline.h"
#include "support/golden_screen.h"

namespace {

using namespace file_dialog_test;

// The name line's first cell on the screen: the line is at (3, 3) in the dialog at (15, 3).
constexpr golden::Origin kNameLine{18, 6};

TEST_F(FileDialogTest, EnterRightAfterTabIntoTheListOpensTheFocusedFile) {
  MakeDialog();
  NameRec rec("*.*");
  QueueKeys({kbTab});
  Check([this] {
    // The line shows the focused entry as soon as the list has the focus.
    EXPECT_TRUE(golden::ScreenMatches(host_, kNameLine, R"(
 a.txt                      )"));
  });
  QueueKeys({kbEnter});
  EXPECT_EQ(Run(rec), cmFileOpen);
  EXPECT_EQ(rec.Text(), Root() + "/a.txt");
}

TEST_F(FileDialogTest, ALetterNoNameStartsWithLeavesTheFocusAndTheNameLine) {
  MakeDialog();
  NameRec rec("*.*");
  QueueKeys({kbTab, kbDown});  // b.log
  for (char letter : {'x', '~', 'c'}) {
    QueueKeys({static_cast<uint16_t>(letter)});
    Check([this, letter] {
      EXPECT_EQ(dialog_->Core.FileList->Focused, 1) << letter;
      EXPECT_TRUE(golden::ScreenMatches(host_, kNameLine, R"(
 b.log                      )"))
          << letter;
    });
  }
  // A prefix that only a directory has still finds it.
  QueueKeys({'s'});
  Check([this] { EXPECT_EQ(dialog_->Core.FileName->Data, "sub/*.*"); });
  QueueKeys({kbEsc});
  EXPECT_EQ(Run(rec), cmCancel);
}

TEST_F(FileDialogTest, TypingAfterAnErrorReplacesTheRefusedText) {
  for (const char* refused : {"missing/file.txt", "missing/*.txt"}) {
    MakeDialog();
    NameRec rec("*.*");
    host_.QueueText(refused);
    QueueKeys({kbEnter, kbEnter});  // the message, and its OK
    host_.QueueText("a.txt");
    QueueKeys({kbEnter});
    EXPECT_EQ(Run(rec), cmFileOpen) << refused;
    EXPECT_EQ(rec.Text(), Root() + "/a.txt") << refused;
  }
}

}  // namespace
