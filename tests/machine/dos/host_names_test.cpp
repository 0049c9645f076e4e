// Host file names in UTF-8 and the machine's code page 437: the DOS form of a host name, and
// the host path of a DOS path, where the reading that exists on the host wins.
#include "machine/dos/host_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(DosNameOfHostName, MapsNamesCodePage437HasAndPassesTheRestRaw) {
  struct Case {
    const char* what;
    std::string host;
    std::string dos;
  };
  const Case cases[] = {
      {"ASCII", "notes.txt", "notes.txt"},
      {"a character from 80h", "café.txt", "caf\x82.txt"},
      {"the no-break space is FFh", "a\u00A0b",
       "a\xFF"
       "b"},
      {"box lines and Greek", "│α", "\xB3\xE0"},
      {"each step of a path", "/tmp/niño/naïve", "/tmp/ni\xA4o/na\x8Bve"},
      {"a character code page 437 lacks", "日本.txt", "日本.txt"},
      {"one such character keeps the whole name raw", "é日", "é日"},
      {"bytes that are not UTF-8", "\xFF\xFE.txt", "\xFF\xFE.txt"},
      {"a character cut short", "caf\xC3", "caf\xC3"},
      {"an overlong form", "\xC0\xAE", "\xC0\xAE"},
      {"a raw step beside a mapped one", "é/\xFF", "\x82/\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::DosNameOfHostName(c.host), c.dos) << c.what;
}

class HostPathTest : public testing::Test {
 protected:
  HostPathTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "host_names_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    root_ += '/';
  }
  ~HostPathTest() override { std::filesystem::remove_all(root_); }

  void Make(const std::string& name) const { std::ofstream(root_ + name) << name; }

  std::string root_;
};

TEST_F(HostPathTest, TheReadingThatExistsWins) {
  Make("café.txt");
  Make("\xFF\xFE.txt");  // not UTF-8
  Make("\x82.txt");      // raw, beside its UTF-8 reading
  Make("é.txt");
  std::filesystem::create_directory(root_ + "ñ");
  Make("ñ/\xFF.txt");  // a raw name in a mapped directory
  struct Case {
    const char* what;
    std::string dos;
    std::string host;
  };
  const Case cases[] = {
      {"a mapped name", "caf\x82.txt", "café.txt"},
      {"a raw name", "\xFF\xFE.txt", "\xFF\xFE.txt"},
      {"both readings exist: UTF-8", "\x82.txt", "é.txt"},
      {"neither exists: UTF-8", "new\x82.txt", "newé.txt"},
      {"step by step", "\xA4/\xFF.txt", "ñ/\xFF.txt"},
      {"ASCII as it is", "plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::HostPathOfDosPath(root_ + c.dos), root_ + c.host) << c.what;
  }
}

// Raw bytes that read as the codes of a UTF-8 name beside them, "caf" 82h beside café: each
// has a DOS form of its own, which names it again, as a command line and the file dialog give
// them; where nothing meets them they keep the forms they always had.
TEST_F(HostPathTest, TwoNamesThatMeetInOneDosNameEachKeepTheirOwn) {
  Make("café.txt");
  Make("caf\x82.txt");
  Make("日.txt");
  Make("lone\x82.txt");
  // A name spelt as the escape of raw bytes beside them is taken as it stands; those raw bytes
  // then have no form of their own and meet the UTF-8 name as before.
  Make("x\\x82");
  Make("x\x82");
  Make("xé");
  struct Case {
    const char* what;
    std::string host;
    std::string dos;
  };
  const Case cases[] = {
      {"the UTF-8 name", "café.txt", "caf\x82.txt"},
      {"the raw bytes beside it, escaped", "caf\x82.txt", "caf\\x82.txt"},
      {"a name code page 437 lacks", "日.txt", "日.txt"},
      {"raw bytes alone", "lone\x82.txt", "lone\x82.txt"},
      {"a name spelt as an escape", "x\\x82", "x\\x82"},
      {"the UTF-8 name beside both", "xé", "x\x82"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::DosNameOfHostName(root_ + c.host), root_ + c.dos) << c.what;
    EXPECT_EQ(pc::DosNameOfEntry(root_, c.host), c.dos) << c.what;
    EXPECT_EQ(pc::HostPathOfDosPath(root_ + c.dos), root_ + c.host) << c.what;
  }
}

}  // namespace
