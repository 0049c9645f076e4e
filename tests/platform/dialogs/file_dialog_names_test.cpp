// File names in the file dialog as the host has them: names in code page 437 and names it
// lacks, typed and chosen from the list; names with blanks at their ends or wildcard characters
// in them, used exactly as they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/file_dialog_fixture.h"
#include "runtime/text_file.h"
#include "support/golden_screen.h"

namespace {

using namespace file_dialog_test;

class FileNamesTest : public FileDialogTest {
 protected:
  // Alt held while the digits of a code are typed on the keypad, as the terminal host types a
  // character that no key has.
  void QueueAltCode(int code) {
    constexpr uint8_t kAlt = 0x38;
    constexpr uint8_t kKeypad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    std::vector<uint8_t> codes = {kAlt};
    for (char digit : std::to_string(code)) {
      uint8_t key = kKeypad[digit - '0'];
      codes.push_back(key);
      codes.push_back(static_cast<uint8_t>(key | 0x80));
    }
    codes.push_back(kAlt | 0x80);
    host_.QueueScanCodes(codes);
  }
  // Tab into the list, down to the entry that shows `shown`, and Enter.
  void QueueChoose(const std::string& shown) {
    std::vector<std::string> listed = Listed();
    auto it = std::find(listed.begin(), listed.end(), shown);
    ASSERT_NE(it, listed.end()) << shown;
    QueueKeys({kbTab});
    for (auto i = listed.begin(); i != it; ++i) QueueKeys({kbDown});
    QueueKeys({kbEnter});
  }
  // The first line of the file at the DOS path `path`, read through the machine's DOS.
  static std::string FirstLine(const std::string& path) {
    pc::TextFile file;
    file.Open(path);
    std::string line = file.ReadLine(255);
    file.Close();
    return line;
  }
};

TEST_F(FileNamesTest, HostNamesAreListedInCodePage437OrAsTheirRawBytes) {
  Write("café.txt", "");
  Write("日本.txt", "");      // characters code page 437 lacks
  Write("\xFF\xFE.txt", "");  // bytes that are not UTF-8
  MakeDialog();
  NameRec rec("*.*");
  Check([this] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {19, 9}, R"(
a.txt         
b.log         
café.txt      
notes         
µùÑµ£¼.txt    
 ■.txt        
sub/          
../           )"));
  });
  QueueKeys({kbEsc});
  Run(rec);
}

TEST_F(FileNamesTest, NamesTypedOrChosenInCodePage437Open) {
  Write("café.txt", "coffee");
  Write("日本.txt", "nihon");
  Write("\xFF\xFE.txt", "raw");
  struct Case {
    const char* what;
    std::function<void()> script;
    std::string path;  // as the machine holds it
    std::string text;
  };
  const Case cases[] = {
      {"café.txt typed",
       [&] {
         host_.QueueText("caf");
         QueueAltCode(130);
         host_.QueueText(".txt");
         QueueKeys({kbEnter});
       },
       Root() + "/caf\x82.txt", "coffee"},
      {"café.txt chosen", [&] { QueueChoose("caf\x82.txt"); }, Root() + "/caf\x82.txt", "coffee"},
      {"a name beyond code page 437 chosen", [&] { QueueChoose("日本.txt"); }, Root() + "/日本.txt",
       "nihon"},
      {"raw bytes chosen", [&] { QueueChoose("\xFF\xFE.txt"); }, Root() + "/\xFF\xFE.txt", "raw"},
  };
  for (const Case& c : cases) {
    MakeDialog();
    NameRec rec("*.*");
    c.script();
    EXPECT_EQ(Run(rec), cmFileOpen) << c.what;
    EXPECT_EQ(rec.Text(), c.path) << c.what;
    EXPECT_EQ(FirstLine(rec.Text()), c.text) << c.what;
  }
}

// "caf" 82h as raw bytes beside café.txt would be listed as café.txt too: it is listed with
// its byte escaped, and each opens its own file, chosen or typed.
TEST_F(FileNamesTest, TwoHostNamesThatMeetInOneDosNameAreListedAndOpenedApart) {
  Write("café.txt", "utf-8");
  Write("caf\x82.txt", "raw byte");
  struct Case {
    const char* what;
    std::function<void()> script;
    std::string text;
  };
  const Case cases[] = {
      {"café.txt chosen", [&] { QueueChoose("caf\x82.txt"); }, "utf-8"},
      {"the raw name chosen", [&] { QueueChoose("caf\\x82.txt"); }, "raw byte"},
      {"the raw name typed",
       [&] {
         host_.QueueText("caf\\x82.txt");
         QueueKeys({kbEnter});
       },
       "raw byte"},
  };
  for (const Case& c : cases) {
    MakeDialog();
    NameRec rec("*.*");
    c.script();
    EXPECT_EQ(Run(rec), cmFileOpen) << c.what;
    EXPECT_EQ(FirstLine(rec.Text()), c.text) << c.what;
  }
}

TEST_F(FileNamesTest, TheCurrentDirectoryIsTakenInCodePage437) {
  fs::create_directory(root_ / "café");
  Write("café/menu", "soup");
  fs::current_path(root_ / "café");
  MakeDialog();
  EXPECT_EQ(dialog_->Core.Directory, Root() + "/caf\x82/");
  NameRec rec("*.*");
  host_.QueueText("menu");
  QueueKeys({kbEnter});
  EXPECT_EQ(Run(rec), cmFileOpen);
  EXPECT_EQ(FirstLine(rec.Text()), "soup");
}

TEST_F(FileNamesTest, ANameChosenFromTheListIsUsedExactlyAsItStands) {
  Write(" lead.txt", "");
  Write("trail.txt ", "");
  Write("a*b.txt", "");
  Write("q?.txt", "");
  fs::create_directory(root_ / " spaced");
  Write(" spaced/in.txt", "");
  struct Case {
    const char* what;
    std::function<void()> script;
    std::string path;
  };
  const Case cases[] = {
      {"a leading blank", [&] { QueueChoose(" lead.txt"); }, Root() + "/ lead.txt"},
      {"a trailing blank", [&] { QueueChoose("trail.txt "); }, Root() + "/trail.txt "},
      {"a star", [&] { QueueChoose("a*b.txt"); }, Root() + "/a*b.txt"},
      {"a question mark", [&] { QueueChoose("q?.txt"); }, Root() + "/q?.txt"},
      {"into a directory with a leading blank",
       [&] {
         QueueChoose(" spaced/");
         QueueKeys({kbEnter});  // its first entry
       },
       Root() + "/ spaced/in.txt"},
      {"typed with the blank of a name that exists",
       [&] {
         host_.QueueText(" lead.txt");
         QueueKeys({kbEnter});
       },
       Root() + "/ lead.txt"},
      {"typed with blanks no name has",
       [&] {
         host_.QueueText("  a.txt ");
         QueueKeys({kbEnter});
       },
       Root() + "/a.txt"},
  };
  for (const Case& c : cases) {
    MakeDialog();
    NameRec rec("*.*");
    c.script();
    EXPECT_EQ(Run(rec), cmFileOpen) << c.what;
    EXPECT_EQ(rec.Text(), c.path) << c.what;
  }
}

}  // namespace
