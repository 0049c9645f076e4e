/*
 * Runs the whole viewer program on scripted keys and mouse input and compares the window, its text
 * and its screen cells with fixed expectations. A test first queues input and checks in the order
 * the program will meet them, then calls Run, which returns once the program has ended. The checks
 * execute inside Run, while the program waits for input, because the window can be looked at only
 * then; they test on the spot or leave results in locals that are read after Run. A script
 * therefore has to finish with input that ends the program, mostly a last Esc. Rows and columns
 * count from 0, and the window starts with its top left cell at column 13, row 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "machine/dos/utf8_text_setting.h"
#include "platform/views/program_globals.h"
#include "support/golden_screen.h"
#include "viewer/viewer_fixture.h"

namespace {

// The first text row of a message box over the window at its starting place. An error box puts the
// reason here and the file's name on the row below.
constexpr int kMessageRow = 10;
// Scan code 26h in the high byte, control character 0Ch in the low byte. The viewer takes this key
// as Search again.
constexpr uint16_t kCtrlL = 0x260C;

class ViewerWindowTest : public ViewerTest {
 protected:
  // Reads the live window, so call it only from a queued check: outside a run there is no viewer
  // window to dereference.
  std::string Title() const { return Viewer()->Title; }
  void CheckTitle(const std::string& title) {
    // The title is captured by value because the check runs later, when a temporary string passed
    // by the caller is already gone.
    Check([this, title] { EXPECT_EQ(Title(), title); });
  }
  // A lone tap of Alt: pressed and released with nothing between.
  void QueueAltTap() { host_.QueueScanCodes({0x38, 0xB8}); }
};

TEST_F(ViewerWindowTest, WithoutAFileTheFileDialogComesFirstAndCancelEnds) {
  // Starts false, so the expectation after the run also fails when the check was never reached.
  bool dialog_over_window = false;
  Check([&] {
    // Both halves must hold at the same moment: the dialog is on the screen and the window already
    // exists beneath it with its placeholder title.
    dialog_over_window = ScreenRowWith("View a file") >= 0 && Title() == "Viewer - NO FILE";
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({}), 0);
  EXPECT_TRUE(dialog_over_window);
  // The menu bar pointer is a global that outlives the run, so the program has to leave it null on
  // its way out.
  EXPECT_EQ(MenuBar, nullptr);
}

TEST_F(ViewerWindowTest, ShowsTheFileNamedOnTheCommandLine) {
  const std::string file = WriteFile("notes.txt", "first line\r\nsecond line\r\n");
  Check([&] {
    EXPECT_EQ(Title(), "Viewer - " + file);
    EXPECT_NE(MenuBar, nullptr);
    // Row 5 is the title and row 6 the menu bar, so text starts on row 7; column 13 is the frame,
    // so it starts in column 14. The eleventh character is a blank, which shows that neither the
    // line end nor other text follows the ten letters.
    EXPECT_EQ(host_.RowText(7).substr(14, 11), "first line ");
    EXPECT_EQ(host_.RowText(8).substr(14, 11), "second line");
    EXPECT_NE(host_.RowText(6).find("File  Search  About"), std::string::npos) << host_.RowText(6);
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

// The host's UTF-8 text reading: the lines hold code page 437 with tabs expanded, and the
// title says the reading is on.
TEST_F(ViewerWindowTest, FilesReadAsUtf8TextSaySoInTheTitle) {
  const std::string file = WriteFile("notes.txt", "caf\xC3\xA9\tx\n");
  // Has to be set before Run, since the file named on the command line is loaded during start-up.
  pc::SetUtf8TextReading(true);
  Check([&] {
    EXPECT_EQ(Title(), "Viewer (UTF-8) - " + file);
    // The two bytes C3 A9 become the single byte 82h, so the text before the tab takes 4 cells and
    // the tab fills up to column 8 with 4 spaces.
    EXPECT_EQ(LineAt(0), "caf\x82    x");
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  // The setting is global and the fixture's destructor does not reset it, so a test that leaves it
  // on would change how later tests in the same process read files. The expectations above do not
  // return early, so this line is reached even when they fail.
  pc::SetUtf8TextReading(false);
}

TEST_F(ViewerWindowTest, CancelledFileDialogKeepsFileAndTitle) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  bool preset = false;
  host_.QueueKey(kbF3);
  Check([&] { preset = ScreenRowWith("*.*") >= 0 && ScreenRowWith("View a file") >= 0; });
  // This Esc only cancels the dialog; the one after the checks ends the program.
  host_.QueueKey(kbEsc);
  CheckTitle("Viewer - " + file);
  Check([] { EXPECT_EQ(LineAt(0), "text"); });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_TRUE(preset);
}

TEST_F(ViewerWindowTest, FileDialogOpensAnotherFile) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  const std::string other = WriteFile("other.txt", "other text\r\n");
  host_.QueueKey(kbF3);
  host_.QueueText(other);
  host_.QueueKey(kbEnter);
  CheckTitle("Viewer - " + other);
  // The title alone could change without a load, so the first line is compared too.
  Check([] { EXPECT_EQ(LineAt(0), "other text"); });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

// A file chosen in the file dialog that cannot be read is reported; the file shown stays.
TEST_F(ViewerWindowTest, UnreadableChoiceIsReportedAndTheOldFileStays) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  const struct {
    const char* name;
    std::string path;
    const char* reason;
  } cases[] = {
      {"missing", PathOf("missing.txt"), "File not found:"},
      {"a device", "/dev/zero", "Access denied:"},
  };
  // Each case is a full run of the program with its own script, so the title and line checks start
  // from a freshly loaded file.
  for (const auto& c : cases) {
    std::string message;
    host_.QueueKey(kbF3);
    host_.QueueText(c.path);
    host_.QueueKey(kbEnter);
    // Takes the reason and the name together, as they stand on two neighbouring rows.
    Check([&] { message = host_.RowText(kMessageRow) + host_.RowText(kMessageRow + 1); });
    // Closes the error box, so that the title and the lines are looked at with the window back in
    // front.
    host_.QueueKey(kbEnter);
    CheckTitle("Viewer - " + file);
    Check([] {
      EXPECT_EQ(Interior()->Lines->Count, 1);
      EXPECT_EQ(LineAt(0), "text");
    });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0) << c.name;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    // Only the first 20 characters are compared, so a long scratch path need not fit on one row of
    // the box. For the shorter /dev/zero, substr gives the whole path.
    EXPECT_NE(message.find(c.path.substr(0, 20)), std::string::npos) << c.name << ": " << message;
  }
}

// The error box shows the name it could not open as it stands: its tildes mark no highlight.
TEST_F(ViewerWindowTest, TheErrorBoxEatsNoTildeOfTheName) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  std::string message;
  host_.QueueKey(kbF3);
  // Nothing writes a file of this name, so opening it fails and the box has to show it.
  host_.QueueText(PathOf("~x~"));
  host_.QueueKey(kbEnter);
  Check([&] { message = host_.RowText(kMessageRow + 1); });
  host_.QueueKey(kbEnter);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_NE(message.find(PathOf("~x~")), std::string::npos) << message;
}

// The empty window as a failed start-up choice leaves it: active, with nothing over it.
constexpr std::string_view kEmptyWindow = R"(
╒╕                 Viewer - NO FILE                 ╓╖
  File  Search  About                                ▲
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▼
╚╧╧╧╧╧╧ 1:1 ╧╧╧╧╧╧◄▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓►∟↔)";

// A file chosen in the start-up file dialog that cannot be read is reported, and the empty
// window stays for another choice. There, with no lines, Search again and Goto Line do nothing,
// Find keeps its text for the next file, a cancelled F3 keeps the window, and F3 opens a file.
TEST_F(ViewerWindowTest, SearchAgainAndGotoDoNothingAfterAFailedStartUpChoice) {
  const std::string file =
      WriteFile("notes.txt", "a line\r\nx marks it\r\n" + std::string(20, '\n'));
  const golden::Origin window{13, 5};
  // The run gets no file name, so the file dialog is already up and takes this text.
  host_.QueueText("/dev/zero");
  host_.QueueKey(kbEnter);
  Check([&] {
    // With the box in front the window is inactive and drawn without its close icon, scroll bars
    // and line indicator. The pictures that follow show these again, so they also prove that the
    // window became active once more.
    EXPECT_TRUE(golden::ScreenMatches(host_, window, R"(
                   Viewer - NO FILE                   
  File  Search  About                                 
║                                                    ╢
║      ╒╕               Error                        ╢
║      ║                                      ╢      ╢
║      ║  Access denied:                      ╢      ╢
║      ║  /dev/zero                           ╢      ╢
║      ║                                      ╢      ╢
║      ║                                      ╢      ╢
║      ║               ►  OK  ◄▄              ╢      ╢
║      ║                ▀▀▀▀▀▀▀▀              ╢      ╢
╚╧╧╧╧╧╧╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝╧╧╧╧╧╧╝)"));
  });
  host_.QueueKey(kbEnter);
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, window, kEmptyWindow)) << "after OK"; });
  // No search text has been entered yet, so this covers Search again with neither text nor lines.
  host_.QueueKey(kCtrlL);
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, window, kEmptyWindow)) << "Ctrl+L"; });
  // Alt+S drops the Search box and the next letter picks an entry: a for Search again, g for Goto
  // Line, f for Find.
  host_.QueueKey(kbAltS);
  host_.QueueText("a");
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, window, kEmptyWindow)) << "Search again"; });
  host_.QueueKey(kbAltS);
  host_.QueueText("g");
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, window, kEmptyWindow)) << "Goto Line"; });
  host_.QueueKey(kbAltS);
  host_.QueueText("f");
  // Typed into the Find dialog. The search fails for lack of lines, yet the text must survive for
  // the Ctrl+L near the end.
  host_.QueueText("x");
  host_.QueueKey(kbEnter);
  // Column 23 is the window's column 13, plus 7 cells to the box's frame, plus 3 more to its text.
  CheckRow(kMessageRow, 23, "Search string not found.");
  host_.QueueKey(kbEnter);
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, window, kEmptyWindow)) << "after Find"; });
  host_.QueueKey(kbF3);
  host_.QueueKey(kbEsc);
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, window, kEmptyWindow)) << "F3 cancelled"; });
  host_.QueueKey(kbF3);
  host_.QueueText(file);
  host_.QueueKey(kbEnter);
  CheckTitle("Viewer - " + file);
  host_.QueueKey(kCtrlL);
  // The match becomes the top line of the window, hence an offset of 1.
  Check([] { EXPECT_EQ(Interior()->Delta.y, 1) << "the text Find kept, found in the new file"; });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({}), 0);
}

TEST_F(ViewerWindowTest, MenuOpensByAltTapAltLettersAndF1) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  const struct {
    const char* name;
    std::function<void()> open;
    const char* shows;
    int escapes;  // to close what opened: Esc in a dropped box goes back to the bar first
  } cases[] = {
      {"Alt tap",
       [this] {
         // The tap only activates the menu bar; Enter then drops the File box, whose Alt-X entry
         // the case looks for.
         QueueAltTap();
         host_.QueueKey(kbEnter);
       },
       "Alt-X", 2},
      {"Alt+F", [this] { host_.QueueKey(kbAltF); }, "Alt-X", 2},
      {"Alt+S", [this] { host_.QueueKey(kbAltS); }, "Search again", 2},
      {"Alt+A", [this] { host_.QueueKey(kbAltA); }, "Program made by", 1},
      {"F1", [this] { host_.QueueKey(kbF1); }, "Program made by", 1},
  };
  for (const auto& c : cases) {
    bool shown = false;
    c.open();
    Check([&] { shown = ScreenRowWith(c.shows) >= 0; });
    // Runs one time more than the case's count, and that extra Esc ends the program: a count of 2
    // gives three presses.
    for (int i = 0; i <= c.escapes; ++i) host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0) << c.name;
    // Shows that the counts are exact. An Esc left over would stay queued and be taken by the next
    // case's run.
    EXPECT_TRUE(host_.ScriptDone()) << c.name;
    EXPECT_TRUE(shown) << c.name;
  }
}

TEST_F(ViewerWindowTest, AboutBoxShowsItsThreeLines) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  host_.QueueKey(kbF1);
  Check([&] {
    // Compares only the fixed start of the line, up to the dash; what follows it is left open.
    EXPECT_EQ(host_.RowText(10).substr(23, 13), "File Viewer -");
    // The middle line must be blank over the full 35 cells of the box's text.
    EXPECT_EQ(host_.RowText(11).substr(23, 35), std::string(35, ' '));
    // "Program made by Tarnwick." is centred in the 35 cells of the text: 5 cells in.
    EXPECT_EQ(host_.RowText(12).substr(28, 25), "Program made by Tarnwick.");
  });
  host_.QueueKey(kbEnter);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

TEST_F(ViewerWindowTest, ZoomFillsTheDesktopAndZoomAgainRestores) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  host_.QueueKey(kbF5);
  // The zoomed window covers the whole 80 by 25 screen, with no row kept back for a bar or a
  // status line.
  Check([] { EXPECT_EQ(Viewer()->GetBounds(), TRect(0, 0, 80, 25)); });
  host_.QueueKey(kbF5);
  // The right and bottom bounds are exclusive: 67 - 13 gives 54 columns and 17 - 5 gives 12 rows.
  Check([] { EXPECT_EQ(Viewer()->GetBounds(), TRect(13, 5, 67, 17)); });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

TEST_F(ViewerWindowTest, ResizingStopsAtTwentyThreeBySix) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  // The resize corner is the window's bottom right cell.
  host_.QueueMouseDown(66, 16);
  // Following the mouse exactly would make the window 20 - 13 + 1 = 8 wide and 7 - 5 + 1 = 3 high,
  // below the minimum in both directions.
  host_.QueueMouseMove(20, 7);
  host_.QueueMouseUp(20, 7);
  Check([] { EXPECT_EQ(Viewer()->Size, (TPoint{23, 6})); });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

TEST_F(ViewerWindowTest, AltXEndsTheProgram) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  // No Esc follows, so Alt-X alone has to end the run.
  host_.QueueKey(kbAltX);
  EXPECT_EQ(Run({file}), 0);
}

TEST_F(ViewerWindowTest, SystemMenuListsCloseMoveZoomAndAbout) {
  const std::string file = WriteFile("notes.txt", "text\r\n");
  std::vector<int> rows;
  host_.QueueKey(kbAltSpace);
  Check([&] {
    for (const char* item : {"Close", "Move", "Zoom", "About"}) rows.push_back(ScreenRowWith(item));
  });
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  // Stops the test here if the check did not run, since the lines below index four entries.
  ASSERT_EQ(rows.size(), 4u);
  // An item that is not on the screen gives row -1, so this also demands that Close was found.
  EXPECT_GT(rows[0], 0);
  EXPECT_EQ(rows[1], rows[0] + 1);
  EXPECT_EQ(rows[2], rows[1] + 1);
  EXPECT_EQ(rows[3], rows[2] + 2) << "a separator line between Zoom and About";
}

// The window below its title row (which names the scratch folder): the menu bar across the
// frame, the lines with a tab as one cell, the indicator and the scroll bars on the edges.
TEST_F(ViewerWindowTest, ShowsMenuBarLinesIndicatorAndScrollBars) {
  const std::string file = WriteFile("a.txt", "first line\r\n\tsecond\r\n");
  Check([&] {
    // The first picture holds the characters, the second one letter per cell for its colour
    // attribute, looked up in the list at the end. The h cells are the first letters of File,
    // Search and About at offsets 2, 8 and 16.
    EXPECT_TRUE(golden::ScreenMatches(host_, {13, 6}, R"(
  File  Search  About                                ▲
║first line                                          ▓
║○second                                             ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▓
║                                                    ▼
╚╧╧╧╧╧╧ 1:1 ╧╧╧╧╧╧◄▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓►∟↔)",
                                      R"(
mmhmmmmmhmmmmmmmhmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmms
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttttttttttttttttttttttttttttttttttttts
ttttttttttttttttttssssssssssssssssssssssssssssssssssmm)",
                                      {{'m', 0xF0}, {'h', 0xF4}, {'t', 0x9F}, {'s', 0x71}}));
  });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

// The menu's boxes, dropped inside the window below their bar entries.
TEST_F(ViewerWindowTest, MenuBoxesHoldTheirItems) {
  const std::string file = WriteNumberedLines("lines.txt", 20);
  host_.QueueKey(kbAltF);
  Check([&] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {13, 7}, R"(
║ ┌─────────────┐
║ │ Open     F3 │
║ ├─────────────┤
║ │ Exit  Alt-X │
║ └─────────────┘)"));
  });
  // The first Esc goes from the box back to the bar and the second leaves the bar, so that Alt+S
  // starts from a closed menu.
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbAltS);
  Check([&] {
    // This box drops further right, below Search, so the line numbers stay visible beside it.
    EXPECT_TRUE(golden::ScreenMatches(host_, {13, 7}, R"(
║line 1 ┌─────────────────────┐
║line 2 │ Find...             │
║line 3 │ Search again        │
║line 4 ├─────────────────────┤
║line 5 │ Goto Line number... │
║line 6 └─────────────────────┘)"));
  });
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

}  // namespace
