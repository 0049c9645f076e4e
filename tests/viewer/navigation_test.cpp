/*
 * Drives the Find, Search again and Goto Line commands through the menu, the keys and the dialogs,
 * and checks which line ends up at the top of the window. Keys and checks are queued in order and
 * take effect only inside Run, so what a check records is compared afterwards. The search text and
 * options live in the globals FindStr and FindOptions, which outlast a run; tests that need a
 * known start set them before queueing anything. Message boxes and dialogs take the keys while
 * they are open, so each has to be closed before the next command is queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/frame_glyphs.h"
#include "support/golden_screen.h"
#include "viewer/find_options.h"
#include "viewer/viewer_fixture.h"

namespace {

// The message boxes' text begins on this row.
constexpr int kMessageRow = 10;
// Scan code 26h of the L key in the high byte, the control character 0Ch, Ctrl+L, in the low one.
constexpr uint16_t kCtrlL = 0x260C;

// The files searched have blank lines at their ends, so that every line searched for can become
// the top line.
class NavigationTest : public ViewerTest {
 protected:
  // Looks at the screen as it is now, so it is to be called from within a Check.
  bool MessageShows(const std::string& text) const {
    return host_.RowText(kMessageRow).find(text) != std::string::npos;
  }
  // Opens the Find dialog from the Search menu and searches for `text`; the options are the
  // check boxes to press, by their hot letters.
  void QueueFind(const std::string& text, const std::string& options = "") {
    host_.QueueKey(kbAltS);
    host_.QueueText("f");
    // Typing replaces the text the dialog opens with; finding "hay" after "needle" depends on it.
    host_.QueueText(text);
    // A hot letter toggles its box, and the boxes open as the last search left them, so the result
    // is the options given only when FindOptions was 0 before. Any letter but c presses the whole
    // words box.
    for (char option : options) host_.QueueKey(option == 'c' ? kbAltC : kbAltW);
    host_.QueueKey(kbEnter);
  }
  void QueueGoto(const std::string& number) {
    host_.QueueKey(kbAltS);
    host_.QueueText("g");
    host_.QueueText(number);
    host_.QueueKey(kbEnter);
  }
  void CheckTop(int line) {
    // The line is captured by value because the check runs later, inside Run, when this call has
    // long returned.
    Check([line] { EXPECT_EQ(Interior()->Delta.y, line); });
  }
};

TEST_F(NavigationTest, SearchAgainBeforeAnyFindFindsNothing) {
  const std::string file = WriteNumberedLines("lines.txt", 20);
  bool told = false;
  host_.QueueKey(kCtrlL);
  Check([&] { told = MessageShows("Search string not found."); });
  host_.QueueKey(kbEnter);
  CheckTop(0);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_TRUE(told);
}

TEST_F(NavigationTest, FindSkipsTheTopLineAndSearchAgainWalksDown) {
  const std::string file =
      WriteFile("text.txt",
                "a needle\r\nhay\r\n\r\nneedles\r\nhay\r\nthe needle\r\n" + std::string(20, '\n'));
  bool told = false;
  QueueFind("NEEDLE");
  CheckTop(3);
  host_.QueueKey(kCtrlL);
  CheckTop(5);
  host_.QueueKey(kCtrlL);
  Check([&] { told = MessageShows("Search string not found."); });
  host_.QueueKey(kbEnter);
  CheckTop(5);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_TRUE(told);
  // The text is kept as it was typed, not folded to one case by the search.
  EXPECT_EQ(FindStr, "NEEDLE");
}

// Search again walks on from the line it found last while that line is shown at or below the
// top line, which on the last page stays put; a new Find, or a match scrolled out of the
// window, starts below the top line. The 30-line file's last page starts at line 21 (from 0).
TEST_F(NavigationTest, SearchAgainOnTheLastPageWalksOnToNotFound) {
  constexpr int kNotFound = -1;  // the message shows, and the top line stays
  enum class Act { kFindNeedle, kFindHay, kFindSameText, kSearchAgain, kFirstPage, kPageDown };
  // One action of the user and the top line expected after it, or kNotFound.
  struct Step {
    Act act;
    int top;
  };
  const struct {
    const char* name;
    std::vector<int> needles;
    std::vector<int> hay;
    std::vector<Step> steps;
  } cases[] = {
      {"matches on the last page",
       {24, 27},
       {},
       {{Act::kFindNeedle, 21}, {Act::kSearchAgain, 21}, {Act::kSearchAgain, kNotFound}}},
      {"from the page before the last",
       {15, 24, 27},
       {},
       {{Act::kFindNeedle, 15},
        {Act::kSearchAgain, 21},
        {Act::kSearchAgain, 21},
        {Act::kSearchAgain, kNotFound}}},
      {"a match on the top line is passed over",
       {0, 5, 27},
       {},
       {{Act::kFindNeedle, 5}, {Act::kSearchAgain, 21}, {Act::kSearchAgain, kNotFound}}},
      {"Find with the same text goes on",
       {24, 27},
       {},
       {{Act::kFindNeedle, 21}, {Act::kFindSameText, 21}, {Act::kFindSameText, kNotFound}}},
      {"Find with a new text starts below the top line",
       {27},
       {24},
       {{Act::kFindNeedle, 21}, {Act::kFindHay, 21}, {Act::kSearchAgain, kNotFound}}},
      {"scrolled up away from the match",
       {24, 27},
       {},
       {{Act::kFindNeedle, 21},
        {Act::kSearchAgain, 21},
        {Act::kFirstPage, 0},
        {Act::kSearchAgain, 21},
        {Act::kSearchAgain, 21},
        {Act::kSearchAgain, kNotFound}}},
      {"scrolled down past the match",
       {3, 12, 27},
       {},
       {{Act::kFindNeedle, 3}, {Act::kPageDown, 11}, {Act::kSearchAgain, 12}}},
  };
  for (const auto& c : cases) {
    std::string contents;
    for (int line = 0; line < 30; ++line) {
      const bool needle = std::find(c.needles.begin(), c.needles.end(), line) != c.needles.end();
      const bool hay = std::find(c.hay.begin(), c.hay.end(), line) != c.hay.end();
      contents += (needle ? "needle" : hay ? "hay" : "line " + std::to_string(line)) + "\r\n";
    }
    const std::string file = WriteFile("text.txt", contents);
    // The text outlasts a run; without this a case would open its first dialog with the text of
    // the one before.
    FindStr.clear();
    std::vector<int> expected;
    // Filled while the viewer runs, one entry for each step, and compared with the expected list
    // as a whole.
    std::vector<int> tops;
    for (const Step& step : c.steps) {
      switch (step.act) {
        case Act::kFindNeedle:
          QueueFind("needle");
          break;
        case Act::kFindHay:
          QueueFind("hay");
          break;
        case Act::kFindSameText:  // the dialog opens with the last text
          host_.QueueKey(kbAltS);
          host_.QueueText("f");
          host_.QueueKey(kbEnter);
          break;
        case Act::kSearchAgain:
          host_.QueueKey(kCtrlL);
          break;
        case Act::kFirstPage:
          host_.QueueKey(kbCtrlPgUp);
          break;
        case Act::kPageDown:
          host_.QueueKey(kbPgDn);
          break;
      }
      Check([&] {
        // The message is looked for first: behind it the top line is unchanged, and recording that
        // would make a failed search look like a match on the last page.
        tops.push_back(MessageShows("Search string not found.") ? kNotFound : Interior()->Delta.y);
      });
      // Closes the message, which would otherwise take the keys of the next step.
      if (step.top == kNotFound) host_.QueueKey(kbEnter);
      expected.push_back(step.top);
    }
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0) << c.name;
    EXPECT_EQ(tops, expected) << c.name;
  }
}

// A file opened while a match of the one before is shown searches from its top line: the line
// found last belonged to the other file.
TEST_F(NavigationTest, SearchAgainInANewFileStartsBelowItsTopLine) {
  std::string first;
  std::string second;
  for (int line = 0; line < 30; ++line) {
    first += (line == 27 ? "needle" : "line") + std::string("\r\n");
    second += (line == 24 ? "needle" : "line") + std::string("\r\n");
  }
  const std::string file = WriteFile("first.txt", first);
  const std::string other = WriteFile("second.txt", second);
  QueueFind("needle");
  CheckTop(21);
  host_.QueueKey(kbF3);
  host_.QueueText(other);
  host_.QueueKey(kbEnter);
  host_.QueueKey(kCtrlL);
  // Starts as true, so that the test fails if the check does not run.
  bool told = true;
  Check([&] { told = MessageShows("Search string not found."); });
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_FALSE(told) << "the match on line 24 of the second file";
}

// The dialog's check boxes reach the search: case as bit 1, whole words as bit 2.
TEST_F(NavigationTest, FindOptionsAct) {
  // The four variants stand in such an order that each pair of options stops at a different line:
  // 1 with none, 2 when only small letters count, 3 when the plural is ruled out, 4 with both.
  const std::string file = WriteFile(
      "text.txt", "top\r\nNeedles\r\nneedles\r\nNeedle\r\nneedle\r\n" + std::string(20, '\n'));
  const struct {
    const char* name;
    std::string options;
    uint16_t bits;
    int top;
  } cases[] = {
      {"neither", "", 0, 1},
      {"case sensitive", "c", foCaseSensitive, 2},
      {"whole words", "w", foWholeWords, 3},
      {"both", "cw", foCaseSensitive | foWholeWords, 4},
  };
  for (const auto& c : cases) {
    // The boxes open with the last options and the hot letters toggle them, so a box left checked
    // by the case before would be switched off.
    FindOptions = 0;
    int top = -1;
    QueueFind("needle", c.options);
    Check([&] { top = Interior()->Delta.y; });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0);
    EXPECT_EQ(FindOptions, c.bits) << c.name;
    EXPECT_EQ(top, c.top) << c.name;
  }
}

TEST_F(NavigationTest, FindDialogOpensWithTheLastTextAndOptions) {
  const std::string file = WriteNumberedLines("lines.txt", 40);
  std::string input_row;
  std::string marks;
  // The search has to succeed: a not found message would take the keys that open the dialog again.
  QueueFind("line 3", "w");
  host_.QueueKey(kbAltS);
  host_.QueueText("f");
  Check([&] {
    input_row = host_.RowText(ScreenRowWith("Text to find"));
    // The 50 by 13 dialog is centred at (15, 6); the boxes' marks are in column 20.
    marks = {static_cast<char>(host_.CharacterAt(20, 12)),
             static_cast<char>(host_.CharacterAt(20, 13))};
  });
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_NE(input_row.find("line 3"), std::string::npos) << input_row;
  // CheckBoxMarks holds the unchecked mark and then the checked one, so equality means the first
  // box is off and the second on.
  EXPECT_EQ(marks, CheckBoxMarks) << "only whole words checked";
  EXPECT_EQ(FindOptions, foWholeWords);
}

TEST_F(NavigationTest, CancelledFindChangesNothing) {
  const std::string file = WriteNumberedLines("lines.txt", 40);
  FindStr = "line 3";
  host_.QueueKey(kbAltS);
  host_.QueueText("f");
  // This text replaces the old one in the input line only; Esc must keep it from reaching FindStr.
  host_.QueueText("other");
  host_.QueueKey(kbEsc);
  CheckTop(0);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_EQ(FindStr, "line 3");
}

TEST_F(NavigationTest, GotoShowsTheLineAtTheTop) {
  const std::string file = WriteNumberedLines("lines.txt", 100);
  // The window shows 9 rows, so the top line cannot go beyond 91, counted from 0.
  constexpr int kLastPage = 100 - 9;
  // Line n goes to offset n - 1, and 0 is taken like 1. 92 is the last number reached exactly;
  // greater ones stop at the last page. 32768 and 32769 lie on either side of the point where n -
  // 1 exceeds a signed 16-bit number, and 65535 is the largest unsigned one: none may turn
  // negative and land at the top.
  const struct {
    const char* number;
    int top;
  } cases[] = {
      {"0", 0},
      {"1", 0},
      {"50", 49},
      {"92", kLastPage},
      {"500", kLastPage},
      {"32768", kLastPage},
      {"32769", kLastPage},
      {"65535", kLastPage},
  };
  for (const auto& c : cases) {
    int top = -1;
    std::string indicator;
    QueueGoto(c.number);
    Check([&] {
      top = Interior()->Delta.y;
      indicator = host_.RowText(16).substr(15, 14);
    });
    host_.QueueKey(kbEsc);
    EXPECT_EQ(Run({file}), 0);
    EXPECT_EQ(top, c.top) << c.number;
    // The blanks around the text matter: without the leading one, "1:1" would also be found inside
    // "91:1".
    EXPECT_NE(indicator.find(" " + std::to_string(c.top + 1) + ":1 "), std::string::npos)
        << c.number << ": " << indicator;
  }
}

TEST_F(NavigationTest, GotoDialogOpensWithTheLastNumber) {
  const std::string file = WriteNumberedLines("lines.txt", 100);
  std::string first_row;
  std::string second_row;
  host_.QueueKey(kbAltS);
  host_.QueueText("g");
  Check([&] { first_row = host_.RowText(ScreenRowWith("Enter new line number")); });
  host_.QueueText("42");
  host_.QueueKey(kbEnter);
  host_.QueueKey(kbAltS);
  host_.QueueText("g");
  Check([&] { second_row = host_.RowText(ScreenRowWith("Enter new line number")); });
  host_.QueueKey(kbEsc);
  // Checked after the second dialog was cancelled: the top line is still the one the first dialog
  // went to, 42 - 1 = 41.
  CheckTop(41);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_NE(first_row.find(" 0 "), std::string::npos) << first_row;
  EXPECT_NE(second_row.find(" 42 "), std::string::npos) << second_row;
}

TEST_F(NavigationTest, GotoHelpExplainsOverTheOpenDialog) {
  const std::string file = WriteNumberedLines("lines.txt", 100);
  bool help_shown = false;
  bool dialog_stays = false;
  host_.QueueKey(kbAltS);
  host_.QueueText("g");
  host_.QueueText("7");
  host_.QueueKey(kbTab);  // from the number to OK, Cancel, then Help
  host_.QueueKey(kbTab);
  host_.QueueKey(kbTab);
  // The space bar presses the button that has the focus.
  host_.QueueText(" ");
  Check([&] { help_shown = ScreenRowWith("Type a line number") >= 0; });
  host_.QueueKey(kbEnter);
  Check([&] { dialog_stays = ScreenRowWith("Enter new line number") >= 0; });
  // Three steps back, from Help over Cancel and OK to the number. The Enter after them accepts the
  // 7 typed before the help was opened, so the top line becomes 6.
  host_.QueueKey(kbShiftTab);
  host_.QueueKey(kbShiftTab);
  host_.QueueKey(kbShiftTab);
  host_.QueueKey(kbEnter);
  CheckTop(6);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
  EXPECT_TRUE(help_shown);
  EXPECT_TRUE(dialog_stays);
}

// The two dialogs as laid out: the controls in their places with their labels, the number
// shown selected in the Goto Line dialog's input line, which has the focus.
TEST_F(NavigationTest, DialogsAreLaidOutAsGiven) {
  const std::string file = WriteNumberedLines("lines.txt", 40);
  // The letters of the colour maps below: i for the input line's attribute, s for its selected
  // text. Dots stand for cells the legend does not name.
  const golden::Legend legend = {{'i', 0x1F}, {'s', 0x2F}};
  host_.QueueKey(kbAltS);
  host_.QueueText("f");
  Check([&] {
    // The 50 by 13 dialog is centred: (80 - 50) / 2 = 15 and (25 - 13) / 2 = 6.
    EXPECT_TRUE(golden::ScreenMatches(host_, {15, 6}, R"(
╒╕                     Find                       
║                                                ╢
║                                                ╢
║  Text to find                             ╙╜   ╢
║                                                ╢
║                                                ╢
║   ╠╦╣ Case sensitive                           ╢
║   ╠╦╣ Whole words only                         ╢
║                                                ╢
║                                                ╢
║                 OK   ▄    Cancel ▄             ╢
║               ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀             ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝)",
                                      R"(
..................................................
..................................................
..................................................
................iiiiiiiiiiiiiiiiiiiiiiiiiiii......
..................................................
..................................................
..................................................
..................................................
..................................................
..................................................
..................................................
..................................................
..................................................)",
                                      legend));
  });
  // Find has to be closed first, since an open dialog would keep Alt+S from opening the menu.
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbAltS);
  host_.QueueText("g");
  Check([&] {
    // Centred as well, at (80 - 40) / 2 = 20 and (25 - 7) / 2 = 9. The single s in the colour map
    // lies under the 0, one cell inside the input line.
    EXPECT_TRUE(golden::ScreenMatches(host_, {20, 9}, R"(
╒╕             Goto Line                
║                                      ╢
║   Enter new line number  0      ╙╜   ╢
║                                      ╢
║      OK   ▄    Cancel ▄     Help  ▄  ╢
║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝)",
                                      R"(
........................................
........................................
..........................isiiiiii......
........................................
........................................
........................................
........................................)",
                                      legend));
  });
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(Run({file}), 0);
}

}  // namespace
