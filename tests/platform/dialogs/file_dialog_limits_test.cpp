// The file dialog at the edges of what it holds: a current directory too deep for its record,
// more entries than the list takes, sizes and dates beyond the DOS forms, a folder that cannot
// be read, and names wider than the list's columns.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dialogs/file_dialog_fixture.h"
#include "platform/dialogs/tfileinfopane.h"
#include "support/golden_screen.h"

namespace {

using namespace file_dialog_test;

// The information pane's row for the focused entry: the pane is at (1, 16) in the dialog at
// (15, 3).
constexpr golden::Origin kEntryInfo{16, 20};
// The list's first column: the list is at (3, 6) in the dialog.
constexpr golden::Origin kFirstColumn{19, 9};

TEST_F(FileDialogTest, StartingInAFolderTooDeepForTheRecordSaysSo) {
  fs::path deep = root_;
  while (deep.string().size() <= FileNameLength) deep /= std::string(60, 'd');
  fs::create_directories(deep);
  fs::current_path(deep);
  Check([this] { EXPECT_GE(ScreenRowWith("Invalid drive or directory."), 0); });
  QueueKeys({kbEnter});
  MakeDialog();
  EXPECT_EQ(dialog_->Core.FileList->Range, 0);
  NameRec rec("*.*");
  host_.QueueText("a.txt");  // a name in a directory the dialog does not know
  QueueKeys({kbEnter});
  Check([this] { EXPECT_GE(ScreenRowWith("Invalid file name."), 0); });
  QueueKeys({kbEnter});
  host_.QueueText(Root() + "/a.txt");  // a full path still works
  QueueKeys({kbEnter});
  EXPECT_EQ(Run(rec), cmFileOpen);
  EXPECT_EQ(rec.Text(), Root() + "/a.txt");
}

TEST_F(FileDialogTest, PastTooManyFilesTheListKeepsTheFoldersAndTheWayUpInOrder) {
  for (const char* name : {"d2", "d1"}) fs::create_directory(root_ / name);
  struct Case {
    int limit;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {5, {"a.txt", "d1/", "d2/", "sub/", "../"}},
      {2, {"d1/", "../"}},
  };
  for (const Case& c : cases) {
    TFileList::MaxEntries = c.limit;
    Check([this] { EXPECT_GE(ScreenRowWith("Too many files."), 0); });
    QueueKeys({kbEnter});
    MakeDialog();
    EXPECT_EQ(Listed(), c.listed) << c.limit;
    QueueKeys({kbEsc});
    NameRec rec("*.*");
    Run(rec);
  }
}

// The file time of a local date and time.
fs::file_time_type LocalFileTime(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return std::chrono::file_clock::from_sys(
      std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

TEST_F(FileDialogTest, TheInformationPaneShowsSizesAndDatesAsTheyAre) {
  Write("big", "");
  fs::resize_file(root_ / "big", 5ull << 30);  // sparse: no room taken
  fs::last_write_time(root_ / "big", LocalFileTime(2024, 3, 9, 14, 5));
  Write("late", "late");
  fs::last_write_time(root_ / "late", LocalFileTime(2130, 6, 15, 10, 30));
  fs::create_symlink(root_ / "missing", root_ / "dangling");
  fs::create_symlink(root_ / "loop", root_ / "loop");
  struct Case {
    const char* name;
    const char* info;
  };
  const Case cases[] = {
      {"big", R"(
 big          5368709120  Mar  9, 2024   2:05p )"},
      {"late", R"(
 late                  4  Jun 15, 2130  10:30a )"},
      {"dangling", R"(
 dangling              0                       )"},
      {"loop", R"(
 loop                  0                       )"},
  };
  for (const Case& c : cases) {
    MakeDialog();
    NameRec rec("*.*");
    QueueKeys({kbTab});
    host_.QueueText(c.name);  // typed in the list: its entry gets the focus
    Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, kEntryInfo, c.info)) << c.name; });
    QueueKeys({kbEsc});
    Run(rec);
  }
}

// Runs as an unprivileged user while it lives, where the test runs as root: root reads every
// folder whatever its mode says.
class UnprivilegedUser {
 public:
  UnprivilegedUser() {
    if (geteuid() == 0) switched_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
  }
  ~UnprivilegedUser() {
    if (switched_) {
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }
  bool Unprivileged() const { return geteuid() != 0; }

 private:
  static constexpr uid_t kNobody = 65534;  // the user and group "nobody"
  bool switched_ = false;
};

TEST_F(FileDialogTest, AFolderThatCannotBeReadGivesAMessage) {
  fs::create_directory(root_ / "locked");
  fs::permissions(root_ / "locked", fs::perms::none);
  fs::permissions(root_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  UnprivilegedUser user;
  if (!user.Unprivileged()) GTEST_SKIP() << "cannot leave root to find a folder it cannot read";
  MakeDialog();
  NameRec rec("*.*");
  host_.QueueText("locked");
  QueueKeys({kbEnter});
  Check([this] { EXPECT_GE(ScreenRowWith("Invalid drive or directory."), 0); });
  QueueKeys({kbEnter});
  Check([this] {
    EXPECT_EQ(dialog_->Core.Directory, Root() + "/");  // the list stays where it was
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"a.txt", "b.log", "notes", "locked/", "sub/", "../"}));
  });
  QueueKeys({kbEsc});
  EXPECT_EQ(Run(rec), cmCancel);
}

TEST_F(FileDialogTest, ANameCutAtTheColumnEndsInAMark) {
  Write("a_long_name_number_one.txt", "");
  Write("a_long_name_number_two.txt", "");
  fs::create_directory(root_ / "fourteen_chars");
  MakeDialog();
  NameRec rec("*.*");
  Check([this] {
    EXPECT_TRUE(golden::ScreenMatches(host_, kFirstColumn, R"(
a.txt         
a_long_name_n»
a_long_name_n»
b.log         
notes         
fourteen_char»
sub/          
../           )"));
  });
  QueueKeys({kbEsc});
  Run(rec);
}

}  // namespace
