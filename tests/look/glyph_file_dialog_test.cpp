// The file dialog as the program builds it, on a temporary directory: made of the program's
// dialog, buttons and history icon, with its three messages in the program's message box.
#include "look/glyph_file_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "look/glyph_button.h"
#include "look/glyph_history.h"
#include "look/look_fixture.h"
#include "platform/base/tcollection.h"
#include "platform/dialog_script.h"
#include "platform/dialogs/tfilelist.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kFileHistory = 100;

// Makes a fresh directory with a three-byte a.txt and an empty b.txt the current one, so "*.*"
// finds exactly these two files.
class GlyphFileDialogTest : public LookTest {
 protected:
  void SetUp() override {
    saved_cwd_ = fs::current_path();
    // A directory of its own: the test cases may run at the same time in separate processes.
    std::string pattern = (fs::temp_directory_path() / "glyph-file-dialog-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the writable buffer of a non-const
    // string.
    root_ = mkdtemp(pattern.data());
    std::ofstream(root_ / "a.txt") << "abc";
    std::ofstream(root_ / "b.txt") << "";
    fs::current_path(root_);
  }
  void TearDown() override {
    // The current directory belongs to the whole process, so it is put back before the directory
    // under it is removed.
    fs::current_path(saved_cwd_);
    fs::remove_all(root_);
    // MaxEntries is static: a limit of 1 left behind would reach later tests in the same process.
    TFileList::MaxEntries = MaxCollectionSize;
  }
  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  static TGlyphFileDialog* MakeDialog() {
    return new TGlyphFileDialog("*.*", "View a file", "File ~n~ame", fdOkButton, kFileHistory);
  }
  // Runs the dialog until a queued key ends it, so keys and checks are queued before the call. The
  // tests read the dialog's fields before it and do not touch the dialog afterwards.
  uint16_t Run(TGlyphFileDialog* dialog) {
    // A length byte of 3 followed by the three characters of "*.*".
    uint8_t name[FileNameLength + 1] = {3, '*', '.', '*'};
    return app_->ExecuteDialog(dialog, name);
  }

  fs::path saved_cwd_;
  fs::path root_;
};

TEST_F(GlyphFileDialogTest, IsMadeOfTheProgramsDialogButtonsAndHistoryIcon) {
  TGlyphFileDialog* dialog = MakeDialog();
  int buttons = 0;
  int plain_buttons = 0;
  int histories = 0;
  dialog->ForEach([&](TView* view) {
    // Asking for TGlyphButton first leaves plain_buttons to count just those buttons that are not
    // glyph buttons.
    if (dynamic_cast<TGlyphButton*>(view) != nullptr)
      ++buttons;
    else if (dynamic_cast<TButton*>(view) != nullptr)
      ++plain_buttons;
    if (dynamic_cast<TGlyphHistory*>(view) != nullptr) ++histories;
  });
  EXPECT_EQ(buttons, 2);  // OK and Cancel
  EXPECT_EQ(plain_buttons, 0);
  EXPECT_EQ(histories, 1);
  EXPECT_NE(dialog->Flags & wfSystemMenu, 0);
  EXPECT_EQ(dialog->Title, "View a file");
  QueueKeys({kbEsc});
  EXPECT_EQ(Run(dialog), cmCancel);
}

TEST_F(GlyphFileDialogTest, ItsThreeMessagesShowInTheProgramsMessageBox) {
  struct Case {
    const char* message;
    const char* title;
    std::function<void()> cause;  // queues what brings the message up
  };
  // With a limit of 1, the two files are already too many, so the first case needs no typing. The
  // other two type a path into a directory that does not exist, once with a wildcard and once with
  // a plain name.
  const Case cases[] = {
      {"Too many files.", "Warning", [] { TFileList::MaxEntries = 1; }},
      {"Invalid drive or directory.", "Error",
       [&] {
         host_.QueueText("missing/*.txt");
         QueueKeys({kbEnter});
       }},
      {"Invalid file name.", "Error",
       [&] {
         host_.QueueText("missing/file.txt");
         QueueKeys({kbEnter});
       }},
  };
  for (const Case& c : cases) {
    // Undoes the first case's limit, which would otherwise bring up "Too many files." in the later
    // cases as well.
    TFileList::MaxEntries = MaxCollectionSize;
    c.cause();
    Check([&] {
      auto* box = dynamic_cast<TGlyphDialog*>(Desktop->Current);
      ASSERT_NE(box, nullptr) << c.message;
      // Rules out that the current dialog is still the file dialog, with no message over it.
      EXPECT_EQ(dynamic_cast<TGlyphFileDialog*>(box), nullptr) << c.message;
      EXPECT_EQ(box->Title, c.title) << c.message;
      EXPECT_EQ(box->Palette, 3) << c.message;  // warnings and errors
      auto* ok = dynamic_cast<TGlyphButton*>(box->Current);
      ASSERT_NE(ok, nullptr) << c.message;
      EXPECT_EQ(ok->Title, "O~K") << c.message;
      // A button 10 wide centred in a box 40 wide: (40 - 10) / 2 = 15.
      EXPECT_EQ(ok->Origin.x, 15) << c.message;
      EXPECT_GE(ScreenRowWith(host_, c.message), 0) << c.message;
    });
    QueueKeys({kbEnter});  // the message's OK
    Check([&] { EXPECT_EQ(ScreenRowWith(host_, c.message), -1) << c.message; });
    // With the message gone, Esc reaches the file dialog and ends Run with cmCancel.
    QueueKeys({kbEsc});
    EXPECT_EQ(Run(MakeDialog()), cmCancel) << c.message;
  }
}

}  // namespace
