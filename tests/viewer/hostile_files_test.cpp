// Files nobody checked, through the viewer on the headless machine: escape sequences, control
// bytes and bytes of every value are kept and shown as characters, one screen cell each; huge
// and odd files load within the line store's bounds; a device, a directory and a file that may
// not be read end the program with access denied; a pipe nobody writes to waits until a
// termination request ends the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "viewer/viewer_fixture.h"

namespace {

using HostileFilesTest = ViewerTest;

// The interior's first cell on the 80 by 25 screen.
constexpr int kInteriorColumn = 14;
constexpr int kInteriorRow = 7;

TEST_F(HostileFilesTest, ControlBytesAreKeptAndShownAsCharacters) {
  const struct {
    const char* name;
    std::string line;
  } cases[] = {
      {"OSC title and clipboard", "\x1b]2;T\x07\x1b]52;c;SEFDSw==\x1b\\"},
      {"CSI clear and reports", "\x1b[2J\x1b[6n\x1b[c\x1b[?1049l"},
      {"DCS, APC, PM", "\x1bP+q\x1b\\\x1b_a\x1b\\\x1b^p\x1b\\"},
      {"C1 controls", "\x80\x84\x85\x8d\x90\x9b\x9c\x9d\x9e\x9f"},
      {"NUL, DEL, bell, tab", std::string("a\0b\x7f\x07\x08\t\x0c\x0b", 9)},
  };
  for (const auto& c : cases) {
    const std::string file = WriteFile("escapes.txt", c.line + "\r\n");
    Check([&] {
      ASSERT_EQ(Interior()->Lines->Count, 1) << c.name;
      EXPECT_EQ(LineAt(0), c.line) << c.name;
      for (size_t i = 0; i < c.line.size(); ++i) {
        EXPECT_EQ(host_.CharacterAt(kInteriorColumn + static_cast<int>(i), kInteriorRow),
                  static_cast<uint8_t>(c.line[i]))
            << c.name << ", byte " << i;
      }
    });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0) << c.name;
  }
}

// Bytes of every value but the line ends and the end-of-file mark, in lines of 255.
TEST_F(HostileFilesTest, ABinaryFileIsShownByteForByte) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) {
    const char byte = static_cast<char>(i * 7 % 256);
    if (byte != '\r' && byte != '\n' && byte != '\x1a') bytes += byte;
  }
  const std::string file = WriteFile("binary.bin", bytes);
  Check([&] {
    std::string shown;
    for (int i = 0; i < Interior()->Lines->Count; ++i) shown += LineAt(i);
    EXPECT_EQ(shown, bytes.substr(0, shown.size()));
    EXPECT_EQ(LineAt(0).size(), MaxLineLength);
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

TEST_F(HostileFilesTest, HugeAndOddFilesLoadWithinTheLineStoresBounds) {
  const struct {
    const char* name;
    std::string contents;
    int lines;
    size_t first_length;
    bool too_big;  // the message of a file too big comes first
  } cases[] = {
      {"8 MB without a line end", std::string(8 << 20, 'z'), 1, MaxLineLength, false},
      {"only line ends", std::string(30000, '\n'), MaxLines, 0, true},
      {"empty", "", 0, 0, false},
  };
  for (const auto& c : cases) {
    const std::string file = WriteFile("odd.txt", c.contents);
    if (c.too_big) host_.QueueKey(kbEnter);
    Check([&] {
      EXPECT_EQ(Interior()->Lines->Count, c.lines) << c.name;
      if (c.lines > 0) {
        EXPECT_EQ(LineAt(0).size(), c.first_length) << c.name;
      }
      EXPECT_EQ(Interior()->Limit.y, c.lines) << c.name;
    });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0) << c.name;
  }
}

using HostileFilesDeathTest = HostileFilesTest;

TEST_F(HostileFilesDeathTest, ADeviceADirectoryAndAnUnreadableFileAreRefused) {
  const std::string secret = WriteFile("secret.txt", "secret\r\n");
  chmod(secret.c_str(), 0);
  std::vector<std::string> refused = {"/dev/zero", directory_};
  // Root reads a file whatever its permissions say.
  if (geteuid() != 0) refused.push_back(secret);
  for (std::string& name : refused) {
    char* argv[] = {program_name_.data(), name.data()};
    EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), ViewerMain(2, argv)),
                testing::ExitedWithCode(5), "Runtime error 5 at ")
        << name;
  }
}

TEST_F(HostileFilesDeathTest, ATerminationRequestEndsTheWaitOnAPipeNobodyWrites) {
  std::string fifo = PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  char* argv[] = {program_name_.data(), fifo.data()};
  EXPECT_EXIT(
      {
        pc::InstallProcessEndHandlers();
        raise(SIGTERM);  // held back until the program waits
        ViewerMain(2, argv);
      },
      testing::ExitedWithCode(pc::kSignalExitBase + SIGTERM), "");
}

}  // namespace
