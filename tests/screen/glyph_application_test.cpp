/*
 * Runs TGlyphApplication on a headless machine and checks what it changes while it lives and what
 * it puts back when it is destroyed. The fixture gives the screen a known pattern, cursor and
 * marker glyph; State() then takes a snapshot of mode, cells, cursor, blinking and glyph shapes
 * that can be compared before and after. Where the order of steps matters, the machine's log is
 * recorded and read as a trace of interrupt calls and glyph loads. Further tests cover stock
 * glyphs, a start without a saved copy of the screen, and the exit procedure after an error and
 * after a normal end.
 */
#include "screen/glyph_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/bios/rom_font.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/memory.h"
#include "platform/services/platform_startup.h"
#include "platform/views/program_globals.h"
#include "screen/glyph_loader.h"
#include "screen/glyph_tables.h"
#include "screen/glyphs_loaded.h"
#include "screen/keyboard_hook.h"
#include "screen/saved_screen.h"
#include "screen/screen_exit.h"
#include "screen/screen_test_support.h"

namespace {

using namespace screen_test;

constexpr CursorState kUserCursor{0x0B0C, 0x0510};
constexpr uint8_t kOutsideCode = 'A';  // not in GlyphLoadSet
// Fills the outside code's glyph, so that a load straying beyond GlyphLoadSet changes State().
constexpr uint8_t kMarkerRow = 0x5A;

// The defaulted comparison covers each field, so one EXPECT_EQ of two snapshots checks the whole
// restoration; a field added here is compared as well.
struct MachineState {
  uint16_t mode_word;
  std::vector<uint16_t> cells;
  CursorState cursor;
  bool blink;
  std::vector<std::vector<uint8_t>> load_set_glyphs;
  std::vector<uint8_t> outside_glyph;
  bool operator==(const MachineState&) const = default;
};

// Sets up the user's screen as it stands before the program starts. GlyphsLoaded and the heap
// limit are globals, so the destructor resets them even when a test stops at a failed assertion.
class GlyphApplicationTest : public testing::Test {
 protected:
  explicit GlyphApplicationTest(host::HeadlessHost::Options options = {}) : host_(options) {
    GlyphsLoaded = true;
    FillWithPattern();
    SetCursor(kUserCursor);
    // Plane 2 holds the character shapes, 32 bytes for each code whatever the cell height, so the
    // slot of 'A' (65) starts at byte 2080.
    auto plane2 = host_.machine().vga().MutablePlane(2);
    std::fill_n(plane2.begin() + kOutsideCode * 32, 32, kMarkerRow);
  }
  ~GlyphApplicationTest() override {
    GlyphsLoaded = false;
    SetHeapLimit(DefaultHeapLimit);
  }

  MachineState State() {
    MachineState state{CurrentVideoModeWord(),
                       TextCells(),
                       ReadCursor(),
                       host_.machine().vga().blink_enabled(),
                       {},
                       host_.GlyphRows(kOutsideCode)};
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int code = 0; code < 256; ++code) {
      if (InGlyphLoadSet(static_cast<uint8_t>(code))) {
        state.load_set_glyphs.push_back(host_.GlyphRows(static_cast<uint8_t>(code)));
      }
    }
    return state;
  }
  // Builds the value StartupMode should hold: the BIOS mode in the low byte, with the smFont8x8
  // flag added for more than 25 rows. An 80x50 colour screen is thus mode 3 plus the flag.
  static uint16_t CurrentVideoModeWord() {
    return static_cast<uint16_t>(BiosVideoMode() | (BiosRows() > 25 ? smFont8x8 : 0));
  }
  // The tables are packed by cell height, not in 32-byte slots as in video memory: at height 16,
  // code CDh (205) takes bytes 3280 to 3295.
  std::vector<uint8_t> RedefinedRows(uint8_t code) {
    const int height = host_.machine().vga().geometry().character_height;
    const uint8_t* table = height == 8 ? RedefinedGlyphs8.data() : RedefinedGlyphs16.data();
    return {table + code * height, table + (code + 1) * height};
  }
  std::vector<std::string> RecordedTrace() { return Trace(host_.machine().log()); }
  // Clears the log before recording, so a second call starts a new trace and drops the earlier
  // one.
  void Record() {
    host_.machine().log().Clear();
    host_.machine().log().SetRecording(true);
  }

  host::HeadlessHost host_;
};

struct StartCase {
  const char* name;
  host::HeadlessHost::Options screen;
  // A range, because the extended colour sizes are accepted with any mode from 50h to 5Ah;
  // elsewhere both bounds are the same.
  uint8_t first_mode, last_mode;  // the BIOS mode the screen size gives
  uint16_t segment;
  int palette;
  // Makes googletest print the case's name rather than the bytes of the struct.
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class StartCases : public GlyphApplicationTest, public testing::WithParamInterface<StartCase> {
 protected:
  StartCases() : GlyphApplicationTest(GetParam().screen) {}
};

TEST_P(StartCases, KeepsTheModeAndCopiesTheScreenThenPutsEverythingBack) {
  const StartCase& param = GetParam();
  // Taken before the application exists, this is the user's screen that both the saved copy and
  // the final state are held against.
  const MachineState before = State();
  const auto mode = static_cast<uint8_t>(before.mode_word & 0xFF);
  ASSERT_GE(mode, param.first_mode);
  ASSERT_LE(mode, param.last_mode);
  Record();
  {
    TGlyphApplication application;
    EXPECT_EQ(StartupMode, before.mode_word);
    EXPECT_EQ(ScreenMode, StartupMode);
    EXPECT_EQ(ScreenWidth, param.screen.columns);
    EXPECT_EQ(ScreenHeight, param.screen.rows);
    EXPECT_EQ(SavedScreenSeg, param.segment);
    // Two bytes a cell, so 80 by 25 makes 4000. The size is asserted before the loop below, which
    // reads that many bytes from SavedScreen.
    ASSERT_EQ(SavedScreenSize, param.screen.columns * param.screen.rows * 2);
    ASSERT_NE(SavedScreen, nullptr);
    for (size_t cell = 0; cell < before.cells.size(); ++cell) {
      // The copy keeps the layout of text memory, character byte first and attribute second, so a
      // cell of 0720h is stored as 20h, 07h.
      ASSERT_EQ(SavedScreen[cell * 2] | (SavedScreen[cell * 2 + 1] << 8), before.cells[cell])
          << cell;
    }
    EXPECT_EQ(AppPalette, param.palette);
    // With blinking off, attribute bit 7 selects a bright background instead of a blinking
    // character.
    EXPECT_FALSE(host_.machine().vga().blink_enabled());
    // The glyph table of the mode's cell height, each shape one the display has a rendering for.
    EXPECT_EQ(host_.GlyphRows(0xCD), RedefinedRows(0xCD));
    EXPECT_EQ(host_.GlyphRows(0x1C), RedefinedRows(0x1C));
    for (const uint8_t code : RedefinedCodes) {
      EXPECT_NE(host_.machine().glyph_renderings().Find(host_.GlyphRows(code)), nullptr) << +code;
    }
  }
  // The application was destroyed at the brace above, so this trace holds both its start and its
  // end.
  const auto trace = RecordedTrace();
  // Trace words give the interrupt and then AX; "int10 00" is therefore BIOS function 00h, which
  // sets the video mode and would normally clear the screen.
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& word) { return word.starts_with("int10 00"); }),
            0)
      << "the video mode was set";
  EXPECT_EQ(State(), before);
}

// The segment and palette follow from colour or monochrome alone: every monochrome size stays in
// mode 7 with its text at B000h, while the larger colour sizes move to an extended mode but keep
// B800h.
INSTANTIATE_TEST_SUITE_P(
    Screens, StartCases,
    testing::Values(
        StartCase{"Colour80x25", {80, 25, false, true}, 3, 3, 0xB800, apColor},
        StartCase{"Colour80x50", {80, 50, false, true}, 3, 3, 0xB800, apColor},
        StartCase{"Monochrome", {80, 25, true, true}, 7, 7, 0xB000, apMonochrome},
        StartCase{"Monochrome80x43", {80, 43, true, true}, 7, 7, 0xB000, apMonochrome},
        StartCase{"Monochrome100x30", {100, 30, true, true}, 7, 7, 0xB000, apMonochrome},
        StartCase{"Monochrome132x50", {132, 50, true, true}, 7, 7, 0xB000, apMonochrome},
        StartCase{"Colour100x30", {100, 30, false, true}, 0x50, 0x5A, 0xB800, apColor},
        StartCase{"Extended132x43", {132, 43, false, true}, 0x50, 0x5A, 0xB800, apColor}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(GlyphApplicationTest, StartsAndStopsInItsOwnOrder) {
  Record();
  std::vector<std::string> startup;
  {
    TGlyphApplication application;
    startup = RecordedTrace();
    // Starts the log afresh inside the scope, so that the next trace holds only what the
    // destructor does.
    Record();
  }
  const std::vector<std::string> shutdown = RecordedTrace();

  // Where the `occurrence`th `word` stands in `trace` (-1: none); kLast for the last one.
  constexpr int kLast = -1;
  // Occurrences count from 0. A missing word gives -1, so once the first position is known to be
  // at least 0, each "greater than" check below also proves that its word is present.
  const auto position = [](const std::vector<std::string>& trace, const std::string& word,
                           int occurrence) {
    int seen = 0, found = -1;
    for (size_t i = 0; i < trace.size(); ++i) {
      if (trace[i] != word) continue;
      if (occurrence == kLast || seen == occurrence) found = static_cast<int>(i);
      // Stops at the wanted occurrence. kLast is -1 and never equals `seen`, so that search runs
      // to the end and keeps the last match.
      if (seen++ == occurrence) break;
    }
    return found;
  };
  // Start: the screen is read first; the framework's keyboard handler goes on before the tap
  // hook; then blinking off, then the glyph set.
  ASSERT_FALSE(startup.empty());
  EXPECT_EQ(startup.front(), "int10 0F00");
  // DOS function 25h with AL = 09h sets the keyboard interrupt's vector. Both handlers are
  // installed through it, so only the occurrence tells them apart.
  const int framework_handler = position(startup, "int21 2509", 0);
  const int tap_hook = position(startup, "int21 2509", 1);
  const int blink_off = position(startup, "int10 1003", 0);
  const int glyphs = position(startup, "glyphs", 0);
  EXPECT_GE(framework_handler, 0);
  EXPECT_GT(tap_hook, framework_handler);
  EXPECT_GT(blink_off, tap_hook);
  EXPECT_GT(glyphs, blink_off);
  // The glyph set is loaded once; a second load during the start would be an error.
  EXPECT_EQ(position(startup, "glyphs", 1), -1);

  // End: the tap hook comes off first, then the framework's handler; blinking on, the stock
  // glyphs, the cursor, and blinking on once more as the screen is given back.
  const int hook_off = position(shutdown, "int21 2509", 0);
  const int framework_off = position(shutdown, "int21 2509", 1);
  const int blink_on = position(shutdown, "int10 1003", 0);
  const int stock_glyphs = position(shutdown, "glyphs", 0);
  // The last call is the one that counts, since it decides the cursor the user gets back; earlier
  // cursor calls during the shutdown do not matter.
  const int cursor_shape = position(shutdown, "int10 0100", kLast);
  const int cursor_position = position(shutdown, "int10 0200", kLast);
  EXPECT_GE(hook_off, 0);
  EXPECT_GT(framework_off, hook_off);
  EXPECT_GT(blink_on, framework_off);
  EXPECT_GT(stock_glyphs, blink_on);
  EXPECT_GT(cursor_shape, stock_glyphs);
  EXPECT_GT(cursor_position, cursor_shape);
  EXPECT_EQ(shutdown.back(), "int10 1003");
}

TEST_F(GlyphApplicationTest, WithoutRedefinedGlyphsLoadsTheStandardShapesBothTimes) {
  // Overrides the fixture's setting before the application starts, so its start loads the stock
  // shapes and the snapshot of the load set must stay the same throughout.
  GlyphsLoaded = false;
  const MachineState before = State();
  const auto loads = [](const std::vector<std::string>& trace) {
    return std::count(trace.begin(), trace.end(), "glyphs");
  };
  Record();
  {
    TGlyphApplication application;
    EXPECT_EQ(loads(RecordedTrace()), 1) << "the stock shapes are loaded at the start";
    EXPECT_EQ(State().load_set_glyphs, before.load_set_glyphs);
    Record();
  }
  EXPECT_EQ(loads(RecordedTrace()), 1) << "and again at the end";
  EXPECT_EQ(State(), before);
}

// Without a copy the desktop is plain and the end gives back only the mode and the cursor: the
// screen keeps what the program showed last.
class WithoutCopy : public GlyphApplicationTest {
 protected:
  void ExpectPlainDesktopAndCursorBack() {
    // Read before the application starts, as the cursor must come back even when the cells do not.
    const CursorState cursor = ReadCursor();
    {
      TGlyphApplication application;
      EXPECT_EQ(SavedScreen, nullptr);
      for (int row : {0, 12, 24}) {
        for (int column : {0, 40, 79}) {
          EXPECT_EQ(host_.CharacterAt(column, row), ' ') << column << "," << row;
          EXPECT_EQ(host_.AttributeAt(column, row), 0x87) << column << "," << row;
        }
      }
    }
    EXPECT_EQ(ReadCursor(), cursor);
    EXPECT_EQ(host_.CharacterAt(40, 12), ' ');
    EXPECT_TRUE(host_.machine().vga().blink_enabled());
  }
};

TEST_F(WithoutCopy, TooLittleHeap) {
  SetHeapLimit(1000);
  ExpectPlainDesktopAndCursorBack();
  // The size is still worked out as 4000 though no copy could be allocated, so SavedScreen being
  // null, not the size, tells that there is no copy. In the unsavable mode below the size is 0 as
  // well.
  EXPECT_EQ(SavedScreenSize, 80 * 25 * 2);
}

TEST_F(WithoutCopy, ModeOutsideTheSavableOnes) {
  // A BIOS that reports a graphics mode (12h) and otherwise answers as before.
  auto& interrupts = host_.machine().interrupts();
  // The old vector is captured by value so that the replacement can pass each call on to it.
  const pc::FarPointer bios = interrupts.Vector(0x10);
  interrupts.SetVector(0x10, pc::RegisterInterruptHandler("graphics mode BIOS", [bios](auto& r) {
                         // The function number has to be read before the call: function 0Fh
                         // returns the column count in AH and so overwrites it.
                         const bool mode_query = r.ah() == 0x0F;
                         pc::CallInterruptHandler(bios, r);
                         if (mode_query) r.set_al(0x12);
                       }));
  ExpectPlainDesktopAndCursorBack();
  EXPECT_EQ(StartupMode, 0x0012);
  EXPECT_EQ(SavedScreenSize, 0);
}

TEST_F(GlyphApplicationTest, ExitProcedureAfterARunTimeErrorLeavesAUsableScreen) {
  pc::ExitProc = nullptr;
  // Exit procedures run in reverse order of chaining, so starting the framework first makes the
  // screen's procedure run before the framework's at the end.
  InitPlatform();  // the framework's start-up comes first, as in the program's entry
  InitScreenUnit();
  // Taken before the application installs its keyboard handlers, this is the vector that must be
  // back once the chain has run.
  const pc::FarPointer bios_keyboard = host_.machine().interrupts().Vector(0x09);
  const MachineState before = State();
  {
    TGlyphApplication application;
    // A non-zero ErrorAddr makes the chain treat the end as a run-time error. It is cleared again
    // after the chain, before the application's destructor runs on a screen that was already
    // restored.
    pc::ErrorAddr = {0x0001, 0x0000};
    pc::RunExitChain();
    pc::ErrorAddr = {};

    EXPECT_FALSE(KeyboardHookInstalled);
    EXPECT_NE(host_.machine().interrupts().HandlerName(host_.machine().interrupts().Vector(0x09)),
              "keyboard tap hook");
    const std::vector<uint16_t> cells = TextCells();
    // 0720h is a space in light grey on black: the screen is cleared for the error report, and the
    // user's text is not brought back.
    EXPECT_TRUE(
        std::all_of(cells.begin(), cells.end(), [](uint16_t cell) { return cell == 0x0720; }));
    EXPECT_TRUE(host_.machine().vga().blink_enabled());
    EXPECT_EQ(State().load_set_glyphs, before.load_set_glyphs);
    EXPECT_EQ(State().outside_glyph, before.outside_glyph);
    // The chain hands on to the framework's exit procedure, which takes its keyboard handler
    // off: the BIOS has the keyboard again before the error report.
    EXPECT_EQ(host_.machine().interrupts().Vector(0x09), bios_keyboard);
  }
}

TEST_F(GlyphApplicationTest, ExitProcedureChangesNothingOnANormalEnd) {
  pc::ExitProc = nullptr;
  InitScreenUnit();
  { TGlyphApplication application; }
  // Here the application has already put the screen back, so the exit procedure must find nothing
  // left to do; the nil ExitProc afterwards shows that the chain did run through.
  const MachineState after_done = State();
  pc::RunExitChain();
  EXPECT_EQ(State(), after_done);
  EXPECT_EQ(pc::ExitProc, nullptr);
}

}  // namespace
