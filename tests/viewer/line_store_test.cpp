#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/memory.h"
#include "viewer/viewer_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The row of the screen the message boxes' text begins on, and its first column.
constexpr int kMessageRow = 10;

class LineStoreTest : public ViewerTest {
 protected:
  // The lines the viewer holds for the file named on the command line, and its limits.
  struct Loaded {
    Lines lines;
    TPoint limit;
    std::string file_name;
  };
  Loaded LoadThroughCommandLine(const std::string& path) {
    Loaded loaded;
    Check([&] {
      for (int i = 0; i < Interior()->Lines->Count; ++i) loaded.lines.push_back(LineAt(i));
      loaded.limit = Interior()->Limit;
      loaded.file_name = std::string(StrView(Interior()->FileName));
    });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({path}), 0);
    return loaded;
  }
};

TEST_F(LineStoreTest, ReadsTheLinesOfATextFile) {
  const std::string long_line(300, 'x');
  const std::string kept(255, 'x');
  const struct {
    const char* name;
    std::string contents;
    Lines lines;
    TPoint limit;
  } cases[] = {
      {"empty file", "", {}, {0, 0}},
      {"CR", "one\rtwo", {"one", "two"}, {3, 2}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}, {3, 2}},
      {"LF", "one\ntwo\nthree\n", {"one", "two", "three"}, {5, 3}},
      {"empty lines", "\r\n\r\nlast", {"", "", "last"}, {4, 3}},
      {"Ctrl-Z in the middle", "shown\r\nhalf\x1Agone\r\n", {"shown", "half"}, {5, 2}},
      {"a 300-character line", long_line + "\r\nnext\r\n", {kept, "next"}, {255, 2}},
      {"tabs and control bytes",
       std::string("a\tb\x01\0c", 6),
       {std::string("a\tb\x01\0c", 6)},
       {6, 1}},
  };
  for (const auto& c : cases) {
    const std::string path = WriteFile("file.txt", c.contents);
    const Loaded loaded = LoadThroughCommandLine(path);
    EXPECT_EQ(loaded.lines, c.lines) << c.name;
    EXPECT_EQ(loaded.limit, c.limit) << c.name;
    EXPECT_EQ(loaded.file_name, path) << c.name;
  }
}

TEST_F(LineStoreTest, NameIsMadeAFullPathKeepingItsCase) {
  WriteFile("Mixed.TXT", "text");
  const std::string relative =
      std::filesystem::relative(PathOf("Mixed.TXT"), std::filesystem::current_path()).string();
  EXPECT_EQ(LoadThroughCommandLine("./" + relative).file_name, PathOf("Mixed.TXT"));
}

// DOS cannot report a current directory longer than 255 characters: a relative name is then
// looked up from the host's own, and shown as it was given, never as a name from the root.
TEST_F(LineStoreTest, FromADirectoryTooDeepForDosARelativeNameShowsNoOtherFile) {
  namespace fs = std::filesystem;
  fs::path deep = PathOf("deep");
  while (deep.string().size() <= 255) deep /= std::string(60, 'd');
  fs::create_directories(deep / "etc");
  std::ofstream(deep / "etc" / "hostname") << "the deep folder's own\n";
  const fs::path before = fs::current_path();
  fs::current_path(deep);
  const Loaded loaded = LoadThroughCommandLine("etc/hostname");
  fs::current_path(before);
  EXPECT_EQ(loaded.lines, (Lines{"the deep folder's own"}));
  EXPECT_EQ(loaded.file_name, "etc/hostname");
}

// A pipe reads like a file, as a shell hands one over for `<(command)`.
TEST_F(LineStoreTest, ReadsAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string text = "piped\nlines\n";
  ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(ends[1]);
  const Loaded loaded = LoadThroughCommandLine("/proc/self/fd/" + std::to_string(ends[0]));
  close(ends[0]);
  EXPECT_EQ(loaded.lines, (Lines{"piped", "lines"}));
}

TEST_F(LineStoreTest, KeepsFiveThousandLinesAndSaysSoWhenThereAreMore) {
  for (const int count : {5000, 5001}) {
    const std::string path = WriteNumberedLines("lines.txt", count);
    bool told = false;
    // The message comes while the window is being built, before it is on the screen.
    Check([&] { told = host_.RowText(kMessageRow).find("File too big,") != std::string::npos; });
    if (count > 5000) host_.QueueKey(kbEnter);
    const Loaded loaded = LoadThroughCommandLine(path);
    EXPECT_EQ(told, count > 5000) << count;
    ASSERT_EQ(loaded.lines.size(), 5000u) << count;
    EXPECT_EQ(loaded.lines.back(), "line 5000") << count;
    EXPECT_EQ(loaded.limit.y, 5000) << count;
  }
}

// Running out of memory for a line's text stops the loading there: what was read stays, and
// the user is told once.
TEST_F(LineStoreTest, RunningOutOfMemoryKeepsTheLinesReadSoFar) {
  WriteFile("small.txt", "small\r\n");
  const std::string line(100, 'm');
  std::string contents;
  for (int i = 0; i < 200; ++i) contents += line + "\r\n";
  const std::string big = WriteFile("big.txt", contents);
  int messages = 0;
  int loaded = -1;
  Check([] { SetHeapLimit(MemoryInUse() + SafetyPoolSize() + 2000); });
  host_.QueueKey(kbF3);
  host_.QueueText(big);
  host_.QueueKey(kbEnter);
  Check([&] {
    messages += host_.RowText(kMessageRow).find("Not enough memory") != std::string::npos;
  });
  host_.QueueKey(kbEnter);
  Check([&] {
    messages += host_.RowText(kMessageRow).find("Not enough memory") != std::string::npos;
    loaded = Interior()->Lines->Count;
    SetHeapLimit(DefaultHeapLimit);
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({PathOf("small.txt")}), 0);
  EXPECT_EQ(messages, 1);
  EXPECT_GT(loaded, 0);
  EXPECT_LT(loaded, 200);
}

TEST_F(LineStoreTest, ShorterSecondFileIsShownFromTheNearestPosition) {
  WriteNumberedLines("long.txt", 100);
  const std::string short_file = WriteNumberedLines("short.txt", 30);
  TPoint delta;
  host_.QueueKey(kbCtrlPgDn);
  host_.QueueKey(kbF3);
  host_.QueueText(short_file);
  host_.QueueKey(kbEnter);
  Check([&] { delta = Interior()->Delta; });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({PathOf("long.txt")}), 0);
  // The interior is 9 rows high: the last page of the short file starts at line 22.
  EXPECT_EQ(delta, (TPoint{0, 30 - 9}));
}

}  // namespace
