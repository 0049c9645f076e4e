/*
 * Checks the text a frame is dumped as, byte for byte, and then that a file written twice holds
 * just the second frame's text.
 */
#include "host/terminal/screen_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using host::ColourDepth;
using host::Frame;
using host::Pen;
using host::TerminalCell;

Frame SmallFrame() {
  Frame frame;
  frame.columns = 3;
  frame.rows = 2;
  frame.cells = {TerminalCell("A", Pen{0x1F}), TerminalCell("═", Pen{0x70}),
                 TerminalCell(" ", Pen{0x07}), TerminalCell("▟", Pen{0x4E, true}),
                 TerminalCell("b", Pen{0xF0}), TerminalCell(" ", Pen{0x00})};
  frame.colours = {ColourDepth::kAnsi16, false, false};
  return frame;
}

TEST(ScreenDump, HoldsEachCellsAttributeAndTextRowByRow) {
  // The first line gives rows, columns, blink as 0 or 1, then the cursor's row and column, both -1
  // here where no cursor is set; an r after an attribute marks a reversed pen.
  EXPECT_EQ(host::ScreenDumpText(SmallFrame()),
            "2 3 0 -1 -1\n"
            "1F 70 07\n"
            "4Er F0 00\n"
            "A═ \n"
            "▟b \n");
  Frame blinking = SmallFrame();
  blinking.colours.blink_enabled = true;
  blinking.cursor = {1, 2, true, true};
  EXPECT_EQ(host::ScreenDumpText(blinking).substr(0, 10), "2 3 1 1 2\n");
}

TEST(ScreenDump, EachFrameReplacesTheLastWhole) {
  // The process id keeps test processes running at once off each other's file.
  const auto path =
      std::filesystem::temp_directory_path() / ("screen_dump_test_" + std::to_string(getpid()));
  const host::ScreenDump dump(path.string());
  Frame frame = SmallFrame();
  dump.Write(frame);
  // A shorter second frame, so that any tail left of the first would show; the cells are cut to 1
  // row of 3 to match.
  frame.rows = 1;
  frame.cells.resize(3);
  dump.Write(frame);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), host::ScreenDumpText(frame));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
  std::filesystem::remove(path);
}

}  // namespace
