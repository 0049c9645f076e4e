// The file dialog on a temporary directory tree: the list and the information pane, choosing a
// file by name, from the list and by a double click, changing directory and wildcard, and the
// three messages; and a dialog built on other classes through its parts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/tbutton.h"
#include "platform/controls/thistory.h"
#include "platform/dialogs/file_dialog_fixture.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/tfiledialog.h"
#include "platform/dialogs/tfileinfopane.h"
#include "platform/dialogs/tfileinputline.h"
#include "platform/dialogs/tfilelist.h"
#include "platform/program_fixture.h"
#include "platform/services/history_lists.h"
#include "support/golden_screen.h"

namespace {

using namespace file_dialog_test;

// Input and checks are queued ahead and consumed in that order while a dialog or message box waits
// for events, so what stands inside Check sees the dialog while it is up, and what follows Run
// sees the resulting command and record. A dialog must be built before anything reads dialog_. The
// table-driven tests build a new dialog and record for each case, so typed text does not carry
// over. The last test leaves the fixture's builder aside and composes a dialog from its own base
// class and controls.
TEST_F(FileDialogTest, ListsTheDirectoryAndDescribesTheFocusedEntry) {
  MakeDialog();
  NameRec rec("*.*");
  Check([this] {
    EXPECT_EQ(dialog_->Origin, DialogCell(0, 0));
    // The layout: the line with its label and history icon, the buttons on the right, the
    // list's scroll bar below it.
    EXPECT_EQ(Row(DialogCell(0, 2).y).substr(DialogCell(3, 0).x, 9), "File name");
    EXPECT_TRUE(golden::ScreenMatches(host_, {DialogCell(32, 3).x, DialogCell(32, 3).y}, "↓"));
    EXPECT_NE(Row(DialogCell(0, 3).y).substr(DialogCell(35, 0).x, 11).find("OK"),
              std::string::npos);
    EXPECT_NE(Row(DialogCell(0, 6).y).substr(DialogCell(35, 0).x, 11).find("Cancel"),
              std::string::npos);
    EXPECT_TRUE(golden::ScreenMatches(host_, {DialogCell(3, 14).x, DialogCell(3, 14).y}, "◄"));
    EXPECT_EQ(Row(EntryCell(3).y).substr(EntryCell(3).x - 1, 4), "sub/");
    // The directory also holds .hidden, which *.* leaves out. Files come first, then folders, and
    // the way up last.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.txt", "b.log", "notes", "sub/", "../"}));
    EXPECT_GE(ScreenRowWith("View a file"), 0);
    EXPECT_GE(ScreenRowWith(Root() + "/*.*"), 0);  // the information pane
    int info = ScreenRowWith(Root() + "/*.*") + 1;
    EXPECT_NE(Row(info).find("a.txt"), std::string::npos);  // the first entry is focused
    EXPECT_NE(Row(info).find("        3"), std::string::npos);
    // The date is formatted from the entry the pane holds, so the check does not depend on when
    // the file was written.
    EXPECT_NE(Row(info).find(FormatFileDate(dialog_->Core.InfoPane->Entry.Time)),
              std::string::npos);
  });
  QueueKeys({kbTab, kbCtrlPgDn});  // to the list, its last entry
  Check([this] {
    int info = ScreenRowWith(Root() + "/*.*") + 1;
    EXPECT_NE(Row(info).find(".."), std::string::npos);
    EXPECT_NE(Row(info).find("Directory"), std::string::npos);
    EXPECT_EQ(dialog_->Core.FileName->Data, "../*.*");  // the line follows the list
  });
  QueueKeys({kbEsc});
  EXPECT_EQ(Run(rec), cmCancel);
  EXPECT_EQ(rec.Text(), "*.*");
}

TEST_F(FileDialogTest, ChoosingAFile) {
  struct Case {
    const char* what;
    std::function<void()> script;
    // A double click in the list ends the dialog with cmOK; the other ways here, the OK button
    // among them, end it with cmFileOpen.
    uint16_t result;
    std::string path;
  };
  const Case cases[] = {
      {"a name and Enter",
       [&] {
         host_.QueueText("notes");
         QueueKeys({kbEnter});
       },
       cmFileOpen, Root() + "/notes"},
      {"a relative path",
       [&] {
         // The detour is folded away before the path reaches the record: sub/../sub/c.txt comes
         // back as sub/c.txt under the root.
         host_.QueueText("sub/../sub/c.txt");
         QueueKeys({kbEnter});
       },
       cmFileOpen, Root() + "/sub/c.txt"},
      {"a new name in an existing directory",
       [&] {
         host_.QueueText("new.txt");
         QueueKeys({kbEnter});
       },
       cmFileOpen, Root() + "/new.txt"},
      {"from the list with the keys",
       [&] {
         QueueKeys({kbTab, kbDown, kbEnter});
       },
       cmFileOpen, Root() + "/b.log"},
      {"typing in the list selects by prefix",
       [&] {
         QueueKeys({kbTab});
         host_.QueueText("no");
         QueueKeys({kbEnter});
       },
       cmFileOpen, Root() + "/notes"},
      {"a double click",
       [&] {
         TPoint cell = EntryCell(1);
         host_.QueueDoubleClick(cell.x, cell.y);
       },
       cmOK, Root() + "/b.log"},
      {"the OK button",
       [&] {
         host_.QueueText("a.txt");
         TPoint ok = DialogCell(37, 3);
         host_.QueueClick(ok.x, ok.y);
       },
       cmFileOpen, Root() + "/a.txt"},
  };
  for (const Case& c : cases) {
    MakeDialog();
    NameRec rec("*.*");
    c.script();
    EXPECT_EQ(Run(rec), c.result) << c.what;
    EXPECT_EQ(rec.Text(), c.path) << c.what;
  }
}

// One dialog goes through all the steps: naming a folder or a wildcard changes the list and keeps
// the dialog open, and only the plain file at the end closes it.
TEST_F(FileDialogTest, DirectoriesAndWildcardsChangeTheList) {
  MakeDialog();
  NameRec rec("*.*");
  host_.QueueText("sub");
  QueueKeys({kbEnter});
  Check([this] {
    EXPECT_EQ(dialog_->Core.Directory, Root() + "/sub/");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"c.txt", "../"}));
    EXPECT_TRUE(dialog_->Core.FileList->GetState(sfFocused));  // the list takes the focus
    EXPECT_GE(ScreenRowWith(Root() + "/sub/*.*"), 0);
  });
  host_.QueueDoubleClick(EntryCell(1).x, EntryCell(1).y);  // ".."
  Check([this] { EXPECT_EQ(dialog_->Core.Directory, Root() + "/"); });
  // The list holds the focus after a change of directory, so Alt+N goes back to the name line
  // first; without it the text would go to the list.
  QueueKeys({kbAltN});
  host_.QueueText("*.txt");
  QueueKeys({kbEnter});
  Check([this] {
    EXPECT_EQ(dialog_->Core.WildCard, "*.txt");
    // The wildcard filters files only: b.log and notes go, while sub/ and ../ stay.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.txt", "sub/", "../"}));
    EXPECT_GE(ScreenRowWith(Root() + "/*.txt"), 0);
  });
  QueueKeys({kbAltN});
  host_.QueueText(".*");
  QueueKeys({kbEnter});
  Check([this] { EXPECT_EQ(Listed(), (std::vector<std::string>{".hidden", "sub/", "../"})); });
  QueueKeys({kbEnter});  // the list's first entry
  EXPECT_EQ(Run(rec), cmFileOpen);
  EXPECT_EQ(rec.Text(), Root() + "/.hidden");
}

TEST_F(FileDialogTest, MessagesForBadNamesKeepTheDialogOpen) {
  struct Case {
    std::string typed;
    const char* message;
  };
  // The message depends on the form of the name: with a wildcard the path before it must be a
  // directory that can be listed, without one the whole is judged as a file name.
  const Case cases[] = {
      {"missing/*.txt", "Invalid drive or directory."},
      {"missing/file.txt", "Invalid file name."},
      {std::string(250, 'x'), "Invalid file name."},  // the full path is too long
  };
  for (const Case& c : cases) {
    MakeDialog();
    NameRec rec("*.*");
    host_.QueueText(c.typed);
    QueueKeys({kbEnter});
    Check([&] {
      EXPECT_GE(ScreenRowWith(c.message), 0) << c.typed;
      EXPECT_GE(ScreenRowWith("Error"), 0) << c.typed;
    });
    QueueKeys({kbEnter});  // the message's OK
    // Enter has closed only the message, so the name line has the focus again and the dialog still
    // runs; the Esc below has to end it.
    Check([&] {
      EXPECT_EQ(ScreenRowWith(c.message), -1);
      EXPECT_TRUE(dialog_->Core.FileName->GetState(sfFocused)) << c.typed;
    });
    QueueKeys({kbEsc});
    EXPECT_EQ(Run(rec), cmCancel) << c.typed;
  }
}

TEST_F(FileDialogTest, ADirectoryOverTheLimitWarns) {
  TFileList::MaxEntries = 3;
  // The warning comes up while MakeDialog builds and fills the list, so the check and the Enter
  // that answers it must be queued before that call. The directory gives five entries, two over
  // the limit.
  Check([this] {
    EXPECT_GE(ScreenRowWith("Too many files."), 0);
    EXPECT_GE(ScreenRowWith("Warning"), 0);
  });
  QueueKeys({kbEnter});
  MakeDialog();
  EXPECT_EQ(dialog_->Core.FileList->Range, 3);
  QueueKeys({kbEsc});
  NameRec rec("*.*");
  Run(rec);
}

TEST_F(FileDialogTest, HistoryRemembersTheChosenName) {
  MakeDialog();
  NameRec rec("*.*");
  host_.QueueText("a.txt");
  QueueKeys({kbEnter});
  Run(rec);
  EXPECT_GE(HistoryCount(kFileHistory), 1);
  // History holds the name as typed, not the full path that goes into the record.
  EXPECT_EQ(HistoryStr(kFileHistory, 0), "a.txt");
}

// Another dialog class and other controls, as a program supplies them.
class RecordingParts : public TFileDialogParts {
 public:
  TButton* MakeButton(const TRect& bounds, std::string_view title, uint16_t command,
                      uint8_t flags) const override {
    buttons.push_back(std::string(title));
    return TFileDialogParts::MakeButton(bounds, title, command, flags);
  }
  THistory* MakeHistory(const TRect& bounds, TInputLine* link, uint8_t id) const override {
    histories.push_back(id);
    return TFileDialogParts::MakeHistory(bounds, link, id);
  }
  uint16_t ShowMessage(std::string_view text, uint16_t options) const override {
    // No box opens and cmOK comes back at once, so a script needs no key to dismiss the message.
    messages.emplace_back(std::string(text), options);
    return cmOK;
  }
  mutable std::vector<std::string> buttons;
  mutable std::vector<uint8_t> histories;
  mutable std::vector<std::pair<std::string, uint16_t>> messages;
};

class CyanDialog : public TDialog {
 public:
  CyanDialog(const TRect& bounds, std::string_view title) : TDialog(bounds, title) {
    Palette = dpCyanDialog;
  }
};

TEST_F(FileDialogTest, BuiltOnAProgramsOwnClasses) {
  RecordingParts parts;
  // The dialog calls back into parts while it runs, as the message recorded below shows, so parts
  // must outlive it.
  auto* dialog =
      new TFileDialogOf<CyanDialog>("*.*", "Pick", "~N~ame", fdOpenButton | fdHelpButton, 7, parts);
  EXPECT_EQ(dialog->Palette, dpCyanDialog);
  EXPECT_EQ(parts.buttons, (std::vector<std::string>{"~O~pen", "Cancel", "Help"}));
  EXPECT_EQ(parts.histories, std::vector<uint8_t>{7});
  NameRec rec("*.*");
  host_.QueueText("missing/x");
  // Enter on the bad name only records a message, so the Esc that follows reaches the dialog
  // itself and not a box.
  QueueKeys({kbEnter, kbEsc});
  EXPECT_EQ(app_->ExecuteDialog(dialog, rec.bytes), cmCancel);
  ASSERT_EQ(parts.messages.size(), 1u);
  EXPECT_EQ(parts.messages[0].first, "Invalid file name.");
  EXPECT_EQ(parts.messages[0].second, mfError | mfOKButton);
}

}  // namespace
