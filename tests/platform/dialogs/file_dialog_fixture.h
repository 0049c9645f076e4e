#pragma once

// The file dialog on a temporary directory tree made for each test and removed after it: the
// tree's root is the current directory while the test runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_script.h"
#include "platform/dialogs/tfiledialog.h"
#include "platform/dialogs/tfilelist.h"
#include "platform/program_fixture.h"

namespace file_dialog_test {

namespace fs = std::filesystem;

constexpr uint8_t kFileHistory = 100;

struct NameRec {
  uint8_t bytes[FileNameLength + 1] = {};

  explicit NameRec(const std::string& text) {
    bytes[0] = static_cast<uint8_t>(text.size());
    std::memcpy(bytes + 1, text.data(), text.size());
  }
  std::string Text() const {
    return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
  }
};

class FileDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    saved_cwd_ = fs::current_path();
    // A directory of its own: the test cases may run at the same time in separate processes.
    std::string pattern = (fs::temp_directory_path() / "file-dialog-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "sub");
    Write("a.txt", "abc");
    Write("b.log", "");
    Write("notes", "");
    Write(".hidden", "");
    Write("sub/c.txt", "");
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(saved_cwd_);
    MakeRemovable(root_);
    fs::remove_all(root_);
    TFileList::MaxEntries = MaxCollectionSize;
    ProgramTest::TearDown();
  }
  // A test may lock a folder away from its user; its owner takes the folder back before the
  // tree is removed, since a user who is not root cannot empty a folder it cannot read.
  static void MakeRemovable(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (fs::is_directory(entry.symlink_status())) MakeRemovable(entry.path());
    }
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name) << text;
  }
  std::string Root() const { return root_.string(); }
  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  int ScreenRowWith(const std::string& text) { return ::ScreenRowWith(host_, text); }
  TFileDialog* MakeDialog() {
    dialog_ = new TFileDialog("*.*", "View a file", "File ~n~ame", fdOkButton, kFileHistory);
    return dialog_;
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    TFileList* list = dialog_->Core.FileList;
    for (int i = 0; i < list->Range; ++i) names.push_back(list->GetText(i, 255));
    return names;
  }
  // The screen cell of a dialog cell: the dialog (49 by 19) is centred on the 80 by 25 screen.
  static TPoint DialogCell(int x, int y) { return {15 + x, 3 + y}; }
  // The screen cell of list entry `item` while the list shows its first page: two columns of
  // 16 cells and 8 rows from the list's corner at (3, 6).
  static TPoint EntryCell(int item) { return DialogCell(3 + (item / 8) * 16 + 2, 6 + item % 8); }
  uint16_t Run(NameRec& rec) { return app_->ExecuteDialog(dialog_, rec.bytes); }

  fs::path saved_cwd_;
  fs::path root_;
  TFileDialog* dialog_ = nullptr;
};

}  // namespace file_dialog_test
