#include "runtime/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/dos/utf8_text_setting.h"
#include "machine/pc.h"
#include "runtime/runtime.h"

namespace {

using Lines = std::vector<std::string>;

constexpr size_t kMaxLine = 255;

class TextFileTest : public testing::Test {
 protected:
  TextFileTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "text_file_test_XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
  }
  ~TextFileTest() override { std::filesystem::remove_all(directory_); }

  std::string FileWith(const std::string& contents) const {
    const std::string path = directory_ + "/file.txt";
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  // Reads the file the way the viewer loads one: each line, until there is none.
  static Lines ReadAll(const std::string& path) {
    pc::TextFile file;
    file.Open(path);
    Lines lines;
    std::string spill;
    while (const auto line = file.NextLine(kMaxLine, spill)) lines.emplace_back(*line);
    file.Close();
    return lines;
  }
  // Reads it with a test for the end before each line.
  static Lines ReadAllTestingTheEnd(const std::string& path) {
    pc::TextFile file;
    file.Open(path);
    Lines lines;
    while (!file.Eof()) lines.push_back(file.ReadLine(kMaxLine));
    file.Close();
    return lines;
  }

  host::HeadlessHost host_;
  std::string directory_;
};

struct LineCase {
  const char* name;
  std::string contents;
  Lines lines;
};

TEST_F(TextFileTest, SplitsTheTextIntoLines) {
  const std::string long_line(300, 'x');
  const std::string kept(kMaxLine, 'x');
  // A CR LF that the buffer boundary splits is still one line end.
  const std::string up_to_boundary(pc::TextFile::kBufferSize - 1, 'y');
  const LineCase cases[] = {
      {"empty file", "", {}},
      {"CR", "one\rtwo\rthree", {"one", "two", "three"}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF alone", "one\ntwo\n", {"one", "two"}},
      {"mixed ends", "a\n\rb\r\rc\r\n\nd", {"a", "", "b", "", "c", "", "d"}},
      {"only a line end", "\r\n", {""}},
      {"last line without an end", "first\r\nlast", {"first", "last"}},
      {"Ctrl-Z in the middle", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {"Ctrl-Z after a line end", "one\r\n\x1A", {"one"}},
      {"Ctrl-Z alone", "\x1A", {}},
      {"long line cut", long_line + "\r\nnext\r\n", {kept, "next"}},
      {"long last line cut", long_line, {kept}},
      {"CR LF across buffers", up_to_boundary + "\r\nnext", {std::string(kMaxLine, 'y'), "next"}},
      {"LF lines before a CR", "a\nb\rc\nd\n", {"a", "b", "c", "d"}},
      {"LF lines before a Ctrl-Z",
       "a\nb\n\x1A"
       "c\n",
       {"a", "b"}},
      {"long LF line cut", long_line + "\nnext\n", {kept, "next"}},
      {"other bytes kept", std::string("\t\0\xFF\x1B", 4), {std::string("\t\0\xFF\x1B", 4)}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(ReadAll(FileWith(c.contents)), c.lines) << c.name;
    EXPECT_EQ(ReadAllTestingTheEnd(FileWith(c.contents)), c.lines) << c.name;
  }
}

TEST_F(TextFileTest, ReadsLinesSpanningManyBuffers) {
  std::string contents;
  Lines expected;
  for (int i = 0; contents.size() < 5 * pc::TextFile::kBufferSize; ++i) {
    expected.push_back("line " + std::to_string(i) + std::string(i % 200, '.'));
    contents += expected.back() + "\r\n";
  }
  EXPECT_EQ(ReadAll(FileWith(contents)), expected);
  EXPECT_EQ(ReadAllTestingTheEnd(FileWith(contents)), expected);
}

// What was found in one file's buffer says nothing of the next file's.
TEST_F(TextFileTest, AFileOpenedInPlaceOfAnotherReadsItsOwnLines) {
  const std::string first = directory_ + "/first.txt";
  std::ofstream(first, std::ios::binary) << "ab\ncd\r";
  pc::TextFile file;
  file.Open(first);
  EXPECT_EQ(file.ReadLine(kMaxLine), "ab");
  file.Open(FileWith("new\n"));
  EXPECT_EQ(file.ReadLine(kMaxLine), "new");
  EXPECT_TRUE(file.Eof());
}

TEST_F(TextFileTest, ReadLineAtTheEndGivesAnEmptyLine) {
  pc::TextFile file;
  file.Open(FileWith("only\x1Arest"));
  EXPECT_EQ(file.ReadLine(kMaxLine), "only");
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.ReadLine(kMaxLine), "");
  EXPECT_TRUE(file.Eof());
}

TEST_F(TextFileTest, GivesBackItsHandleAndBuffer) {
  const std::string path = FileWith("text\r\n");
  // Far more opens than DOS has handles or the region has room for buffers.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(ReadAll(path), Lines{"text"});
  pc::TextFile left_open;
  left_open.Open(path);
}

TEST_F(TextFileTest, TryOpenGivesTheDosErrorAndLeavesNoFileOpen) {
  mkdir((directory_ + "/folder").c_str(), 0755);
  const struct {
    const char* name;
    std::string path;
    uint16_t error;
  } cases[] = {
      {"missing file", directory_ + "/missing.txt", 2},
      {"missing directory", directory_ + "/nowhere/file.txt", 3},
      {"a directory", directory_ + "/folder", 5},
      {"a device", "/dev/zero", 5},
      {"a file", FileWith("text"), 0},
  };
  for (const auto& c : cases) {
    pc::TextFile file;
    EXPECT_EQ(file.TryOpen(c.path), c.error) << c.name;
    EXPECT_EQ(file.IsOpen(), c.error == 0) << c.name;
  }
  // A failed open gives its buffer back: far more tries than the region holds buffers.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(pc::TextFile().TryOpen(directory_ + "/folder"), 5);
}

TEST_F(TextFileTest, SkipsAnOverlongLineWithoutKeepingIt) {
  const std::string huge(4 * 1024 * 1024, 'x');
  EXPECT_EQ(ReadAll(FileWith(huge + "\r\nnext")), (Lines{std::string(kMaxLine, 'x'), "next"}));
}

// Regression: a line with no end was read to the end of the file to be skipped, which for a
// sparse file of a terabyte took half an hour. The text now ends once a line passes its bound;
// a line a little shorter is skipped to its end as before.
TEST_F(TextFileTest, ALineLongerThanItsBoundEndsTheText) {
  constexpr size_t kBound = pc::TextFile::kLongestLine;
  const struct {
    size_t line_length;
    Lines lines;
  } cases[] = {
      {kBound - 2 * pc::TextFile::kBufferSize, {"first", std::string(kMaxLine, '\0'), "after"}},
      {kBound + pc::TextFile::kBufferSize, {"first", std::string(kMaxLine, '\0')}},
  };
  for (const auto& c : cases) {
    const std::string path = FileWith("first\n");
    std::filesystem::resize_file(path, 6 + c.line_length);  // a hole reads as zero bytes
    std::ofstream(path, std::ios::binary | std::ios::app) << "\nafter\n";
    EXPECT_EQ(ReadAll(path), c.lines) << "a line of " << c.line_length << " bytes";
  }
}

using TextFileDeathTest = TextFileTest;

TEST_F(TextFileDeathTest, DosErrorsEndTheProcessAsRunTimeErrors) {
  mkdir((directory_ + "/folder").c_str(), 0755);
  const struct {
    const char* name;
    std::string path;
    int error;
  } cases[] = {
      {"missing file", directory_ + "/missing.txt", 2},
      {"missing directory", directory_ + "/nowhere/file.txt", 3},
      {"a directory", directory_ + "/folder", 5},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          pc::TextFile file;
          file.Open(c.path);
        },
        testing::ExitedWithCode(c.error), "^Runtime error " + std::to_string(c.error) + " at ")
        << c.name;
  }
}

// A closed file keeps nothing of its buffer to read from: its next line is an error too.
TEST_F(TextFileDeathTest, UsingAFileThatIsNotOpenIsARunTimeError) {
  const std::string path = FileWith("one\ntwo\n");
  std::string spill;
  const struct {
    const char* name;
    std::function<void(pc::TextFile&)> use;
  } cases[] = {
      {"never opened", [](pc::TextFile& file) { (void)file.Eof(); }},
      {"closed with lines left",
       [&](pc::TextFile& file) {
         file.Open(path);
         (void)file.NextLine(kMaxLine, spill);
         file.Close();
         (void)file.NextLine(kMaxLine, spill);
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          pc::TextFile file;
          c.use(file);
          std::exit(0);
        },
        testing::ExitedWithCode(103), "^Runtime error 103 at ")
        << c.name;
  }
}

// Regression: a read of a file on disk never waited on the host, so a termination request held
// back while the program ran was taken only once the whole load was over (14 s for a file of
// 20 GB); it is taken at the next read.
TEST_F(TextFileDeathTest, ATerminationRequestIsTakenAtTheNextReadOfAFileOnDisk) {
  const std::string path = FileWith(std::string(3 * pc::TextFile::kBufferSize, 'x') + "\n");
  EXPECT_EXIT(
      {
        pc::InstallProcessEndHandlers();
        pc::TextFile file;
        file.Open(path);
        raise(SIGTERM);  // held back: the program runs
        file.ReadLine(kMaxLine);
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "");
}

// Read as UTF-8 text, a line's limit counts the cells the program receives, tabs expanded.
TEST_F(TextFileTest, ReadAsUtf8TextALineIsCutAfterItsTabsAreExpanded) {
  const std::string path = FileWith(std::string(40, '\t') + "end\n\xC3\xA9\n");
  pc::SetUtf8TextReading(true);
  const Lines lines = ReadAll(path);
  pc::SetUtf8TextReading(false);
  EXPECT_EQ(lines, (Lines{std::string(kMaxLine, ' '), "\x82"}));
}

}  // namespace
