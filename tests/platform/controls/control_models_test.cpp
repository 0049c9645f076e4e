// What the controls and the file dialog compute without a screen: hot keys, the range
// validator, wildcards, the order of the file list, directory listings and menu data.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/tevent.h"
#include "platform/dialogs/file_directory.h"
#include "platform/dialogs/file_path.h"
#include "platform/dialogs/file_wildcard.h"
#include "platform/dialogs/tfilecollection.h"
#include "platform/dialogs/tfileinfopane.h"
#include "platform/dialogs/trangevalidator.h"
#include "platform/menus/tmenu.h"
#include "platform/services/hot_keys.h"

namespace {

namespace fs = std::filesystem;

// The hot key is the character after the first tilde, given in upper case. Without a tilde, or
// with nothing after it, the result is 0.
TEST(HotKeysTest, TitleLettersAndAltCodes) {
  EXPECT_EQ(HotKey("~O~pen"), 'O');
  EXPECT_EQ(HotKey("E~x~it"), 'X');
  EXPECT_EQ(HotKey("Cancel"), 0);
  EXPECT_EQ(HotKey("trailing~"), 0);
  const std::pair<char, uint16_t> alt[] = {{'f', kbAltF}, {'X', kbAltX}, {'q', kbAltQ},
                                           {'m', kbAltM}, {'1', kbAlt1}, {'0', kbAlt0}};
  for (auto [c, code] : alt) {
    EXPECT_EQ(GetAltCode(c), code) << c;
    // The way back gives upper case whatever was put in: 'f' goes to kbAltF and returns as 'F'.
    EXPECT_EQ(GetAltChar(code), UpCase(c)) << c;
  }
  EXPECT_EQ(GetAltCode('!'), 0);
  EXPECT_EQ(GetAltChar(kbF1), 0);
  EXPECT_EQ(GetAltChar(0x1E61), 0);  // a plain 'a' is no Alt code
}

TEST(HotKeysTest, WordStarLettersBecomeEditingKeys) {
  // The high byte is the key's scan code and the low byte its character: 0x1F13 is Ctrl-S, scan
  // code 0x1F with character 0x13. The last three cases, Backspace, Enter and a plain 'a', must
  // come through unchanged.
  const std::pair<uint16_t, uint16_t> cases[] = {
      {0x1F13, kbLeft}, {0x2004, kbRight}, {0x1205, kbUp},     {0x2D18, kbDown}, {0x1E01, kbHome},
      {0x2106, kbEnd},  {0x1312, kbPgUp},  {0x2E03, kbPgDn},   {0x2207, kbDel},  {0x2F16, kbIns},
      {0x2308, kbBack}, {kbBack, kbBack},  {kbEnter, kbEnter}, {0x1E61, 0x1E61}};
  for (auto [key, expected] : cases) EXPECT_EQ(CtrlToArrow(key), expected) << std::hex << key;
}

// The check while typing must let unfinished text through, so an empty line passes here although
// it is no number. A minus depends on the range: "-5" is refused for 0 to 65535 and taken for -10
// to 10. A sign counts only at the front, so "5+5" fails.
TEST(RangeValidatorTest, TypingAcceptsDigitsAndSignsOnly) {
  TRangeValidator unsigned_range(0, 65535);
  TRangeValidator signed_range(-10, 10);
  struct Case {
    std::string text;
    bool unsignedInput, signedInput;
  };
  const Case cases[] = {{"123", true, true},   {"+12", true, true},  {"-5", false, true},
                        {"12a", false, false}, {"", true, true},     {" 1", false, false},
                        {"5+5", false, false}, {"++", false, false}, {"+-5", false, false}};
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(unsigned_range.IsValidInput(text, false), c.unsignedInput) << c.text;
    EXPECT_EQ(signed_range.IsValidInput(text, false), c.signedInput) << c.text;
  }
}

// Both ends belong to the range: 65535 and -10 pass, 65536 does not. A sign needs digits after it,
// so "+" alone fails.
TEST(RangeValidatorTest, WholeTextMustBeANumberInRange) {
  TRangeValidator range(0, 65535);
  const std::pair<std::string, bool> cases[] = {{"0", true},      {"65535", true}, {"+7", true},
                                                {"65536", false}, {"", false},     {"+", false},
                                                {"1+2", false}};
  for (const auto& [text, valid] : cases) EXPECT_EQ(range.IsValid(text), valid) << text;
  TRangeValidator negative(-10, -1);
  EXPECT_TRUE(negative.IsValid("-10"));
  EXPECT_FALSE(negative.IsValid("0"));
}

// "*.*" also takes names without a dot, and "data.*" takes plain "data", yet letter case counts.
// In "*a*b" the second star must be able to stretch over "xx" to reach the final b, and a pattern
// has to use up the whole name, so "xxaxxbx" fails.
TEST(WildcardTest, MatchesAsADirectorySearchDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "readme.txt", true}, {"*.*", "Makefile", true},     {"*.*", ".profile", true},
      {"*.txt", "a.txt", true},    {"*.txt", "a.txt.bak", false}, {"*.txt", "A.TXT", false},
      {"a?c", "abc", true},        {"a?c", "ac", false},          {"*", "anything.at.all", true},
      {"data.*", "data", true},    {"data.*", "data.csv", true},  {"data.*", "database", false},
      {"*a*b", "xxaxxb", true},    {"*a*b", "xxaxxbx", false},    {"", "", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
  EXPECT_TRUE(IsWild("*.txt"));
  EXPECT_TRUE(IsWild("a?"));
  EXPECT_FALSE(IsWild("/home/user/a.txt"));
}

// Sets just the two fields the order in the test below is about: the name and the directory bit.
TSearchRec* Rec(const char* name, bool directory) {
  auto* rec = new TSearchRec;
  rec->Name = name;
  rec->Attr = directory ? faDirectory : 0;
  return rec;
}

// Names compare by character code, so "B.txt" (0x42) comes before "a.txt" (0x61). By name alone
// ".." would come first of all, so its place at the end needs a rule of its own. The records go in
// out of order, so that the collection has to do the sorting.
TEST(FileCollectionTest, FilesByNameThenDirectoriesThenParent) {
  TFileCollection files(10, 10);
  files.Insert(Rec("zeta", true));
  files.Insert(Rec("..", true));
  files.Insert(Rec("b.txt", false));
  files.Insert(Rec("alpha", true));
  files.Insert(Rec("a.txt", false));
  files.Insert(Rec("B.txt", false));
  std::vector<std::string> names;
  for (int i = 0; i < files.Count; ++i) names.push_back(files.Entry(i)->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "alpha", "zeta", ".."}));
}

// Gives each test a small real tree with a plain and a hidden entry of both kinds, file and
// directory, so that every listing rule has something to show and something to leave out.
class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory of its own: the test cases may run at the same time in separate processes.
    std::string pattern = (fs::temp_directory_path() / "listing-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "sub");
    fs::create_directories(root_ / ".hidden_dir");
    // The five characters are the size that the test of an entry's details expects.
    Write("notes.txt", "12345");
    Write("README", "");
    Write(".profile", "x");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name) << text;
  }
  std::vector<std::string> Names(const TDirectoryListing& listing) {
    std::vector<std::string> names;
    for (const TSearchRec& rec : listing.Entries) {
      // The slash marks a directory, so a comparison of names also checks the kind of each entry.
      names.push_back(rec.Name + (rec.IsDirectory() ? "/" : ""));
    }
    // A file system gives its entries in no fixed order. Sorting by character code puts "../"
    // first, then dot names, capitals and small letters.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Ends in a slash, so that tests can append a name directly.
  std::string Dir() const { return WithSlash(root_.string()); }

  fs::path root_;
};

// Hiding is separate from matching: "*.*" matches ".profile" in MatchWildcard, yet the listing
// leaves it out. With ".*" the hidden names appear and README goes, while "sub/" stays because it
// is a directory.
TEST_F(DirectoryTest, WildcardsHiddenNamesAndTheParent) {
  EXPECT_EQ(Names(ReadDirectoryEntries(Dir(), "*.*")),
            (std::vector<std::string>{"../", "README", "notes.txt", "sub/"}));
  // Directories are listed whatever the wildcard says.
  EXPECT_EQ(Names(ReadDirectoryEntries(Dir(), "*.txt")),
            (std::vector<std::string>{"../", "notes.txt", "sub/"}));
  // A wildcard that begins with "." shows the hidden names.
  EXPECT_EQ(Names(ReadDirectoryEntries(Dir(), ".*")),
            (std::vector<std::string>{"../", ".hidden_dir/", ".profile", "sub/"}));
  // The root has no parent entry.
  for (const TSearchRec& rec : ReadDirectoryEntries("/", "*.*").Entries) {
    EXPECT_NE(rec.Name, "..");
  }
}

TEST_F(DirectoryTest, SizeDateAndTimeOfAnEntry) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;  // March
  local.tm_mday = 9;
  local.tm_hour = 14;
  local.tm_min = 5;
  // A negative value lets mktime work out whether daylight saving time applies, so the hour stays
  // 14 in local time.
  local.tm_isdst = -1;
  auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  fs::last_write_time(root_ / "notes.txt", std::chrono::file_clock::from_sys(when));
  TDirectoryListing listing = ReadDirectoryEntries(Dir(), "notes.txt");
  // The listing holds directories too, whatever the wildcard, so the file has to be looked up by
  // name.
  auto it = std::find_if(listing.Entries.begin(), listing.Entries.end(),
                         [](const TSearchRec& r) { return r.Name == "notes.txt"; });
  // Stops the test here if the file is not listed, since the lines below go through the iterator.
  ASSERT_NE(it, listing.Entries.end());
  EXPECT_EQ(it->Size, 5u);
  EXPECT_EQ(FormatFileDate(it->Time), "Mar  9, 2024");
  // The hour is on a twelve-hour clock and padded to two places, as the day is above: 14:05
  // becomes " 2:05p".
  EXPECT_EQ(FormatFileTime(it->Time), " 2:05p");
}

TEST_F(DirectoryTest, WhatExistsAndWhatCannotBeRead) {
  EXPECT_TRUE(ReadDirectoryEntries(Dir(), "*.*").Readable);
  // A directory that cannot be read is told by this flag, which sets it apart from one with
  // nothing to list.
  EXPECT_FALSE(ReadDirectoryEntries(Dir() + "missing", "*.*").Readable);
  EXPECT_TRUE(DirectoryExists(Dir() + "sub"));
  EXPECT_TRUE(PathExists(Dir() + "README"));
  EXPECT_FALSE(PathExists(Dir() + "missing"));
  // The file is there, but it is no directory, so existing is not enough.
  EXPECT_FALSE(DirectoryExists(Dir() + "notes.txt"));
  EXPECT_FALSE(DirectoryExists(Dir() + "missing"));
}

// A relative name is joined to the directory and then tidied: "/home/user/../b/./c.txt" loses
// "user" to the ".." and becomes "/home/b/c.txt". At the root, ".." has nowhere to go and stays at
// "/". An absolute path ignores the directory.
TEST(FilePathTest, FullPathsAndSplitting) {
  EXPECT_EQ(FullPath("a.txt", "/home/user/"), "/home/user/a.txt");
  EXPECT_EQ(FullPath("../b/./c.txt", "/home/user/"), "/home/b/c.txt");
  EXPECT_EQ(FullPath("/etc/Hosts", "/home/user/"), "/etc/Hosts");
  EXPECT_EQ(FullPath("..", "/"), "/");
  std::string dir, name;
  SplitPath("/home/user/*.txt", dir, name);
  // The directory part keeps its slash, so the two parts put together give the path again.
  EXPECT_EQ(dir, "/home/user/");
  EXPECT_EQ(name, "*.txt");
  SplitPath("plain", dir, name);
  EXPECT_EQ(dir, "");
  EXPECT_EQ(name, "plain");
}

TEST(MenuDataTest, ItemsKeepTheirFieldsAndTheMenuFreesAll) {
  // The menu is built from its end: the last argument of each call is the item that follows, so
  // About is handed to the File submenu and the separator to Open.
  TMenu* menu =
      NewMenu(NewSubMenu("~F~ile", 7, NewMenu(NewItem("~O~pen", "F3", kbF3, 101, 8, NewLine())),
                         NewItem("~A~bout", "", kbF1, 100, 0)));
  TMenuItem* file = menu->Items;
  EXPECT_EQ(menu->Default, file);
  EXPECT_EQ(StrView(file->Name), "~F~ile");
  // An item that opens a submenu carries no command of its own.
  EXPECT_EQ(file->Command, 0);
  EXPECT_EQ(file->HelpCtx, 7);
  TMenuItem* open = file->SubMenu->Items;
  EXPECT_EQ(StrView(open->Param), "F3");
  EXPECT_EQ(open->KeyCode, kbF3);
  EXPECT_EQ(open->Next->Name, nullptr);   // the separator
  EXPECT_EQ(file->Next->Param, nullptr);  // an empty shortcut text is nil
  DisposeMenu(menu);                      // the sanitizer build checks that nothing is left
  DisposeMenu(nullptr);
}

}  // namespace
