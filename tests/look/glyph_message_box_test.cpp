// The program's message box on the headless machine: its look and layout by kind and buttons,
// where it is centred, the untitled plain kind, the desktop drawn inactive behind it, and the
// kinds that do not exist.
#include "look/glyph_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "look/glyph_button.h"
#include "look/glyph_dialog.h"
#include "look/look_fixture.h"
#include "look/system_menu_box.h"
#include "look/wrap_text.h"
#include "platform/dialog_script.h"
#include "platform/views/tprogram.h"
#include "support/golden_screen.h"

namespace {

// A paragraph that the box's text centres: it opens with the character 3.
std::string Centred(const std::string& text) {
  return '\x03' + text;
}

// GlyphMessageBox returns once the box is closed, so a test first queues its checks and keys, in
// the order they are to happen, and then makes the call. The checks run while the box is up, and a
// last key closes it.
class GlyphMessageBoxTest : public LookTest {
 protected:
  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  // The box while it runs: the modal dialog selected in the group it runs in.
  static TGlyphDialog* ShownBox(TGroup* host = Desktop) {
    // Null when nothing is selected in the group or the selected view is of another type, which
    // the tests also use to show that no box is up.
    return dynamic_cast<TGlyphDialog*>(host->Current);
  }
  // Returns the glyph buttons in the order they were inserted, which in the box runs from left to
  // right.
  static std::vector<TGlyphButton*> Buttons(TGroup& box) {
    std::vector<TGlyphButton*> buttons;
    box.ForEach([&](TView* view) {
      if (auto* button = dynamic_cast<TGlyphButton*>(view)) buttons.push_back(button);
    });
    std::reverse(buttons.begin(), buttons.end());  // ForEach goes front to back
    return buttons;
  }
};

TEST_F(GlyphMessageBoxTest, EachKindHasItsTitleColoursAndRowOfButtons) {
  struct Case {
    uint16_t options;
    const char* title;
    int palette;
    std::vector<std::string> buttons;
    std::vector<int> columns;
  };
  // Buttons are 10 wide with gaps of 2, and the row is centred in the 40 columns. One button
  // starts at (40 - 10) / 2 = 15; two take 22 columns and start at 9 and 21; three take 34 and
  // start at 3, 15 and 27.
  const Case cases[] = {
      {mfError | mfOKButton, "Error", 3, {"O~K"}, {15}},
      {mfWarning | mfYesButton | mfNoButton, "Warning", 3, {"~Y~es", "~N~o"}, {9, 21}},
      {mfInformation | mfYesNoCancel, "Information", 0, {"~Y~es", "~N~o", "Cancel"}, {3, 15, 27}},
      {mfConfirmation | mfOKCancel, "Confirm", 0, {"O~K", "Cancel"}, {9, 21}},
      {mfPlain, "", 0, {}, {}},
  };
  for (const Case& c : cases) {
    // The plain kind has an empty title, which would leave its failure messages without a name.
    const std::string what = c.title[0] != 0 ? c.title : "plain";
    Check([&] {
      TGlyphDialog* box = ShownBox();
      ASSERT_NE(box, nullptr) << what;
      // (80 - 40) / 2 = 20 and (25 - 9) / 2 = 8; the right and bottom edges lie one past the last
      // cell.
      EXPECT_EQ(box->GetBounds(), TRect(20, 8, 60, 17)) << what;  // centred in 80 by 25
      EXPECT_EQ(box->Title, c.title);
      EXPECT_EQ(box->Palette, c.palette) << what;
      EXPECT_EQ(box->Flags & wfMoveHint, 0) << what;
      std::vector<std::string> titles;
      std::vector<int> columns;
      for (TGlyphButton* button : Buttons(*box)) {
        titles.push_back(button->Title);
        columns.push_back(button->Origin.x);
        EXPECT_EQ(button->Origin.y, 6) << what;
        EXPECT_EQ(button->Size, (TPoint{10, 2})) << what;
      }
      EXPECT_EQ(titles, c.buttons) << what;
      EXPECT_EQ(columns, c.columns) << what;
      // The plain case has no buttons, and front() on an empty vector is undefined.
      if (!c.buttons.empty()) {
        EXPECT_EQ(box->Current, Buttons(*box).front()) << what;
      }
      // The text, formatted, wrapped in the box less its frame, margins and button rows.
      EXPECT_EQ(host_.RowText(8 + 2).substr(20 + 3, 12), "Line 7 of 9.") << what;
    });
    QueueKeys({kbEsc});
    const TFormatParam params[] = {{.Number = 7}, {.Number = 9}};
    EXPECT_EQ(GlyphMessageBox("Line %d of %d.", params, 2, c.options), cmCancel) << what;
  }
}

TEST_F(GlyphMessageBoxTest, AnErrorIsDrawnInTheWarningColours) {
  // The button takes columns 15 to 24 of the box, with its face in 16 to 23 and its shadow around
  // it. The 'h' in column 20 is the K, the hot letter that the tilde in "O~K" marks.
  Check([&] {
    EXPECT_TRUE(
        golden::ScreenMatches(host_, {20, 8}, R"(
╒╕               Error                  
║                                      ╢
║            File not found.           ╢
║                                      ╢
║                                      ╢
║                                      ╢
║               ►  OK  ◄▄              ╢
║                ▀▀▀▀▀▀▀▀              ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝)",
                              R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrsffffhfffsrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrssssssssssrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr)",
                              {{'b', 0xF0}, {'f', 0xF1}, {'h', 0xF4}, {'r', 0x4F}, {'s', 0x40}}));
  });
  QueueKeys({kbEsc});
  GlyphMessageBox(Centred("File not found."), nullptr, 0, mfError | mfOKButton);
}

// A host name after the message keeps its tildes, its CR and its character 3, which in the
// message would mark a highlight, end a paragraph and centre one; nor is it a format.
TEST_F(GlyphMessageBoxTest, ALiteralTextFollowsTheMessageWithNoMarkTakingEffect) {
  Check([&] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {23, 10}, R"(
Access denied:                     
s♥ock♪line2%s%n%99999d~x~.sock     
                                   )"));
  });
  QueueKeys({kbEsc});
  GlyphMessageBox("%s:\r", std::array{TFormatParam{.CString = "Access denied"}}.data(), 1,
                  mfError | mfOKButton, "s\x03ock\rline2%s%n%99999d~x~.sock");
}

TEST_F(GlyphMessageBoxTest, TheTextSitsInAWrapTextInsideTheFrameAndTheButtonRow) {
  Check([&] {
    TWrapText* text = nullptr;
    ShownBox()->ForEach([&](TView* view) {
      if (auto* wrap = dynamic_cast<TWrapText*>(view)) text = wrap;
    });
    ASSERT_NE(text, nullptr);
    // 35 columns by 4 rows: the text ends just above row 6, where the buttons begin.
    EXPECT_EQ(text->GetBounds(), TRect(3, 2, 38, 6));
  });
  QueueKeys({kbEsc});
  GlyphMessageBox("Hello", nullptr, 0, mfInformation | mfOKButton);
}

TEST_F(GlyphMessageBoxTest, GivesTheCommandOfTheButtonChosen) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    uint16_t result;
  };
  // Hot letters work with and without Alt. Space presses the button that has the focus, so after
  // one step to the right it gives No, while Enter straight away gives Yes, the first button.
  const Case cases[] = {
      {"Enter on the first button", {kbEnter}, cmYes},
      {"the hot letter of No", {'n'}, cmNo},
      {"the arrow to the next button, then Space", {kbRight, ' '}, cmNo},
      {"Alt and the hot letter of Yes", {kbAltY}, cmYes},
      {"Esc", {kbEsc}, cmCancel},
  };
  for (const Case& c : cases) {
    QueueKeys(c.keys);
    EXPECT_EQ(GlyphMessageBox("Go on?", nullptr, 0, mfConfirmation | mfYesNoCancel), c.result)
        << c.what;
  }
}

TEST_F(GlyphMessageBoxTest, ADoubleClickOnTheCloseIconCancelsAndASingleClickOpensTheMenu) {
  host_.QueueDoubleClick(20, 8);  // the close icon, at the box's top-left corner
  EXPECT_EQ(GlyphMessageBox("Close me", nullptr, 0, mfWarning | mfOKButton), cmCancel);

  host_.QueueClick(20, 8);
  // The menu runs in the application and not in the desktop, so it is looked for there.
  Check([&] { EXPECT_NE(dynamic_cast<TSystemMenuBox*>(Application->Current), nullptr); });
  QueueKeys({kbEsc, kbEnter});  // out of the menu, then the box's OK
  EXPECT_EQ(GlyphMessageBox("Close me", nullptr, 0, mfWarning | mfOKButton), cmOK);
}

TEST_F(GlyphMessageBoxTest, IsCentredByIntegerHalvesInTheDesktopOrInTheApplication) {
  // An odd width, and a height that leaves an odd remainder, show the rounding: 21 / 2 gives 10
  // and 11 / 2 gives 5.
  Desktop->ChangeBounds(TRect(0, 0, 61, 20));
  Check([&] {
    TGlyphDialog* box = ShownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetBounds(), TRect(10, 5, 50, 14));  // (61 - 40) / 2, (20 - 9) / 2
  });
  QueueKeys({kbEsc});
  GlyphMessageBox("In the desktop", nullptr, 0, mfWarning | mfOKButton);
  Check([&] {
    // With mfInsertInApp the box runs in the application, so the shrunken desktop has no part in
    // its position. The desktop itself turns inactive until the box is gone.
    TGlyphDialog* box = ShownBox(Application);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetBounds(), TRect(20, 8, 60, 17));  // in the whole 80 by 25 screen
    EXPECT_FALSE(Desktop->GetState(sfActive));
  });
  QueueKeys({kbEsc});
  GlyphMessageBox("In the application", nullptr, 0, mfWarning | mfOKButton | mfInsertInApp);
  EXPECT_TRUE(Desktop->GetState(sfActive));
}

TEST_F(GlyphMessageBoxTest, ThePlainKindHasAPlainFrameWithoutTitleOrCloseIcon) {
  // The bytes compared in the top line are the double-line corners and bar of code page 437: two
  // corners and 38 bars fill the box's 40 columns.
  Check([&] {
    TGlyphDialog* box = ShownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->Flags & wfPlainFrame, 0);  // though the glyphs are loaded
    EXPECT_EQ(box->Flags & wfClose, 0);
    // The top line: the plain style's corners and line, no icon and no title.
    EXPECT_EQ(host_.RowText(8).substr(20, 40), "\xC9" + std::string(38, '\xCD') + "\xBB");
  });
  // Close in its system menu does nothing (the box cannot be closed), Esc leaves the menu.
  QueueKeys({kbAltSpace, 'c', kbEsc});
  // Queued between the two Esc keys: the first leaves the menu, so the box must still be up here,
  // and the second closes it.
  Check([&] { EXPECT_NE(ShownBox(), nullptr); });
  QueueKeys({kbEsc});
  EXPECT_EQ(GlyphMessageBox("Plain", nullptr, 0, mfPlain | mfOKButton), cmCancel);
}

TEST_F(GlyphMessageBoxTest, TheDesktopsWindowsAreDrawnInactiveWhileItIsUp) {
  auto* behind = new TGlyphDialog(TRect(2, 1, 30, 7), "Behind");
  Desktop->Insert(behind);
  // 0xD5 is the left half of the glyph close icon in code page 437. The window's corner is at (2,
  // 1), so the icon begins in that cell.
  const auto close_icon_shown = [&] { return host_.CharacterAt(2, 1) == 0xD5; };
  ASSERT_TRUE(behind->GetState(sfActive));
  ASSERT_TRUE(close_icon_shown());
  Check([&] {
    EXPECT_FALSE(behind->GetState(sfActive));
    EXPECT_FALSE(close_icon_shown());  // an inactive frame has no icons
  });
  QueueKeys({kbEsc});
  GlyphMessageBox("Over the desktop", nullptr, 0, mfInformation | mfOKButton);
  // Both the state and the drawn frame must be back by the time the call returns.
  EXPECT_TRUE(behind->GetState(sfActive));
  EXPECT_TRUE(close_icon_shown());
}

TEST_F(GlyphMessageBoxTest, KindsFiveToSevenAreRefusedBeforeAnythingIsShown) {
  // Kept so that the loop can show a refused call leaves the desktop's state as it was.
  const bool desktop_active = Desktop->GetState(sfActive);
  for (uint16_t kind : {5, 6, 7}) {
    // No key is queued for these calls, so the refusal has to come before the box starts to wait
    // for input.
    EXPECT_THROW(GlyphMessageBox("No such kind", nullptr, 0, kind | mfOKButton),
                 std::invalid_argument)
        << kind;
    EXPECT_EQ(ShownBox(), nullptr) << kind;
    EXPECT_EQ(Desktop->GetState(sfActive), desktop_active) << kind;
  }
}

}  // namespace
