#include "viewer/entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/tevent.h"
#include "runtime/runtime.h"
#include "screen/glyphs_loaded.h"

namespace {

constexpr char kUsageText[] =
    "File viewer\r\nUsage VIEWER [filname.ext]\r\n\nMade by Tarnwick.\n\r";

// The machine as a user would notice it: text, cursor, the glyphs of a few redefinable codes and
// the keyboard vector.
struct Visible {
  std::vector<std::string> text;
  std::vector<uint8_t> attributes;
  pc::Vga::Cursor cursor;
  std::vector<std::vector<uint8_t>> glyphs;
  pc::FarPointer keyboard_vector;
  bool blink;

  static Visible Of(host::HeadlessHost& host) {
    Visible visible{host.ScreenText(),
                    {},
                    host.Cursor(),
                    {},
                    host.machine().interrupts().Vector(0x09),
                    host.machine().vga().blink_enabled()};
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        visible.attributes.push_back(host.AttributeAt(column, row));
      }
    }
    for (uint8_t code : {0x10, 0xC9, 0xCD, 0xD5}) visible.glyphs.push_back(host.GlyphRows(code));
    return visible;
  }
  void ExpectSame(const Visible& other) const {
    EXPECT_EQ(text, other.text);
    EXPECT_EQ(attributes, other.attributes);
    EXPECT_EQ(cursor.row, other.cursor.row);
    EXPECT_EQ(cursor.column, other.cursor.column);
    EXPECT_EQ(cursor.start_line, other.cursor.start_line);
    EXPECT_EQ(cursor.end_line, other.cursor.end_line);
    EXPECT_EQ(cursor.visible, other.cursor.visible);
    EXPECT_EQ(glyphs, other.glyphs);
    EXPECT_EQ(keyboard_vector, other.keyboard_vector);
    EXPECT_EQ(blink, other.blink);
  }
};

class EntryTest : public testing::Test {
 protected:
  explicit EntryTest(host::HeadlessHost::Options options = {}) : host_(options) { PutDosScreen(); }
  ~EntryTest() override {
    pc::ExitProc = nullptr;
    GlyphsLoaded = false;
  }

  // A few lines of an earlier DOS session, with the cursor below them.
  void PutDosScreen() {
    const std::string lines[] = {"C:\\>dir", " Volume in drive C has no label", "C:\\>"};
    for (int row = 0; row < 3; ++row) {
      for (size_t column = 0; column < lines[row].size(); ++column) {
        pc::Poke16({0xB800, static_cast<uint16_t>((row * 80 + column) * 2)},
                   static_cast<uint16_t>(0x0700 | static_cast<uint8_t>(lines[row][column])));
      }
    }
    pc::Registers position;
    position.set_ah(0x02);
    position.dx = 0x0204;
    pc::Intr(0x10, position);
  }

  // Runs the entry with `arguments` after the program name; returns its result and what it
  // wrote to standard output.
  std::pair<int, std::string> Run(std::vector<std::string> arguments) {
    std::vector<char*> argv{program_name_.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    testing::internal::CaptureStdout();
    const int result = ViewerMain(static_cast<int>(argv.size()), argv.data());
    return {result, testing::internal::GetCapturedStdout()};
  }

  std::string program_name_ = "viewer";
  host::HeadlessHost host_;
};

class UsageSwitches : public EntryTest,
                      public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(UsageSwitches, PrintTheUsageTextAndTouchNothingElse) {
  const Visible before = Visible::Of(host_);
  auto& log = host_.machine().log();
  log.SetRecording(true);
  const auto [result, output] = Run(GetParam());
  log.SetRecording(false);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(output, kUsageText);
  Visible::Of(host_).ExpectSame(before);
  // Besides reading the video mode, the only calls are the one DOS write and its buffer.
  int writes = 0;
  for (const auto& entry : log.entries()) {
    if (entry.kind != pc::MachineLog::Kind::kInterrupt) continue;
    if (entry.port_or_vector == 0x10) {
      EXPECT_TRUE(entry.value == 0x0F00 || entry.value == 0x1130) << std::hex << entry.value;
    } else {
      EXPECT_EQ(entry.port_or_vector, 0x21);
      writes += (entry.value >> 8) == 0x40;
    }
  }
  EXPECT_EQ(writes, 1);
  // The exit procedure that start-up chained finds nothing to do either.
  pc::RunExitChain();
  Visible::Of(host_).ExpectSame(before);
}

INSTANTIATE_TEST_SUITE_P(
    FirstArgument, UsageSwitches,
    testing::Values(std::vector<std::string>{"/?"}, std::vector<std::string>{"/h"},
                    std::vector<std::string>{"/H"}, std::vector<std::string>{"-?"},
                    std::vector<std::string>{"-h"}, std::vector<std::string>{"-H"},
                    std::vector<std::string>{"/?", "notes.txt"},
                    std::vector<std::string>{"-h", "/?", "more"}));

// Without an argument the viewer opens with the file dialog; cancelling it ends the program
// with the screen given back.
TEST_F(EntryTest, WithoutAnArgumentRunsTheViewerAndGivesTheScreenBack) {
  const Visible before = Visible::Of(host_);
  bool ran = false;
  host_.QueueAction([&] { ran = ViewerApp != nullptr; });
  host_.QueueKey(kbEsc);
  const auto [result, output] = Run({});
  EXPECT_EQ(result, 0);
  EXPECT_EQ(output, "");
  EXPECT_TRUE(ran);
  EXPECT_EQ(ViewerApp, nullptr);
  Visible::Of(host_).ExpectSame(before);
}

using EntryDeathTest = EntryTest;

// Any first argument but the six switches is a file name; these name no file.
TEST_F(EntryDeathTest, OtherArgumentsAreFileNames) {
  for (const char* argument : {"/?x", "--h", "/help", "-x"}) {
    std::string name = argument;
    std::string usage_switch = "/?";
    char* argv[] = {program_name_.data(), name.data(), usage_switch.data()};
    EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), ViewerMain(3, argv)),
                testing::ExitedWithCode(2), "Runtime error 2 at ")
        << argument;
  }
}

struct MultiplexCase {
  uint8_t al;
  bool enhanced;
  friend void PrintTo(const MultiplexCase& c, std::ostream* os) { *os << "AL " << int{c.al}; }
};

class WindowsCheck : public EntryTest, public testing::WithParamInterface<MultiplexCase> {};

TEST_P(WindowsCheck, IsEnhancedModeUnlessAlIsZeroOr80) {
  const uint8_t al = GetParam().al;
  host_.machine().interrupts().SetVector(
      0x2F, pc::RegisterInterruptHandler("answering multiplex", [al](pc::Registers& regs) {
        if (regs.ax == 0x1600) regs.set_al(al);
      }));
  EXPECT_EQ(InWindowsEnhancedMode(), GetParam().enhanced);
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowsCheck,
                         testing::Values(MultiplexCase{0x00, false}, MultiplexCase{0x80, false},
                                         MultiplexCase{0x01, true}, MultiplexCase{0x03, true},
                                         MultiplexCase{0x04, true}, MultiplexCase{0xFF, true}));

// The switch follows what the display can show: a terminal host without the glyph renderings
// answers the check as Windows in enhanced mode does.
class GlyphSwitch : public EntryTest, public testing::WithParamInterface<bool> {
 protected:
  GlyphSwitch() : EntryTest({80, 25, false, GetParam()}) {}
};

TEST_P(GlyphSwitch, IsSetBeforeTheApplicationIsBuilt) {
  GlyphsLoaded = !GetParam();
  bool seen = !GetParam();
  host_.QueueAction([&] { seen = GlyphsLoaded; });
  host_.QueueKey(kbEsc);
  Run({});
  EXPECT_EQ(seen, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Displays, GlyphSwitch, testing::Bool());

}  // namespace
