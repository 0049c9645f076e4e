// The program's controls in a dialog on the headless machine: the button's pressed feedback,
// arrow marks and arrow keys, the history list's window, and the look of the controls with the
// glyph set loaded and without it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "look/glyph_button.h"
#include "look/glyph_check_boxes.h"
#include "look/glyph_dialog.h"
#include "look/glyph_frame.h"
#include "look/glyph_history.h"
#include "look/glyph_history_window.h"
#include "look/look_fixture.h"
#include "platform/controls/tinputline.h"
#include "platform/dialog_script.h"
#include "platform/services/history_lists.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "support/golden_screen.h"

namespace {

constexpr uint16_t cmPing = 200;
// Ties the history icon in the form to the entries a test adds: both must use the same number.
constexpr uint8_t kNameHistory = 1;

// Screen coordinates: the dialog's top-left corner is at (10, 5).
constexpr int kLeft = 10;
constexpr int kTop = 5;

// A button that notes what it draws and when it is pressed, with the BIOS tick of each.
class RecordingButton : public TGlyphButton {
 public:
  // bfBroadcast sends the command as a broadcast, so pressing this button leaves the dialog open
  // for the checks that follow.
  RecordingButton(const TRect& bounds, host::HeadlessHost& host)
      : TGlyphButton(bounds, "~P~ing", cmPing, bfBroadcast), host_(host) {}
  // The note is taken before the base class draws, and likewise in Press, so the steps stand in
  // the order the calls began.
  void DrawState(bool down) override {
    Note(down ? "down" : "up");
    TGlyphButton::DrawState(down);
  }
  void Press() override {
    Note("press");
    TGlyphButton::Press();
  }
  void Note(const char* what) { steps.push_back({what, host_.machine().timer().Ticks()}); }

  struct Step {
    std::string what;
    uint32_t tick;
  };
  std::vector<Step> steps;

 private:
  host::HeadlessHost& host_;
};

// Plain pointers into the dialog, which holds the controls once they are inserted. The tests look
// at them from a Check, while the dialog is still running.
struct Form {
  TGlyphDialog* dialog;
  TInputLine* name;
  TGlyphCheckBoxes* styles;
  RecordingButton* ping;
  TGlyphButton* ok;
};

// Tests queue keys, clicks and checks first, then run the dialog modally, which works through that
// script in order.
class GlyphControlsTest : public LookTest {
 protected:
  explicit GlyphControlsTest(Glyphs glyphs = Glyphs::kLoaded) : LookTest(glyphs) {}
  // The leading :: is needed, since the member of the same name hides the free function.
  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  // The check runs later, inside Run, so locals it captures by reference must be declared before
  // Run and still exist when it returns.
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }

  // The order of insertion is the Tab order: from the input line one Tab reaches the check boxes,
  // two the Ping button and three OK. The history icon takes no stop. Adding or moving a control
  // changes the key scripts of the tests.
  Form MakeForm() {
    Form f;
    f.dialog = new TGlyphDialog(TRect(kLeft, kTop, kLeft + 40, kTop + 11), "Form");
    f.name = new TInputLine(TRect(3, 2, 23, 3), 20);
    f.dialog->Insert(f.name);
    f.dialog->Insert(new TGlyphHistory(TRect(23, 2, 26, 3), f.name, kNameHistory));
    f.styles = new TGlyphCheckBoxes(TRect(3, 4, 20, 6), NewSItem("~B~old", NewSItem("~I~talic")));
    f.dialog->Insert(f.styles);
    f.ping = new RecordingButton(TRect(3, 7, 13, 9), host_);
    f.dialog->Insert(f.ping);
    f.ok = new TGlyphButton(TRect(15, 7, 25, 9), "O~K~", cmOK, bfDefault);
    f.dialog->Insert(f.ok);
    f.dialog->Insert(new TGlyphButton(TRect(27, 7, 37, 9), "Cancel", cmCancel, bfNormal));
    // Puts the focus on the input line, the starting point from which the scripts count their
    // Tabs.
    f.dialog->SelectNext(false);
    return f;
  }
  // Runs the form to its end (Esc is queued after the script).
  void Run(Form& form) {
    // Queue the whole script before calling this: what comes after Esc would find the dialog
    // closing. Without Esc the modal loop would have nothing to end it.
    QueueKeys({kbEsc});
    app_->ExecuteDialog(form.dialog, nullptr);
  }
};

TEST_F(GlyphControlsTest, KeysShowTheButtonPressedForTwoTicksThenPressIt) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
  };
  const Case cases[] = {
      {"Alt and the hot letter", {kbAltP}},
      {"the hot letter alone, with the check boxes focused (post-process)", {kbTab, 'p'}},
      {"Space on the focused button", {kbTab, kbTab, ' '}},
  };
  // Run ends the dialog, so each case builds its own form.
  for (const Case& c : cases) {
    Form form = MakeForm();
    QueueKeys(c.keys);
    std::vector<RecordingButton::Step> steps;
    // Copies the steps while the button still exists; they are examined after the dialog has
    // ended.
    Check([&] { steps = form.ping->steps; });
    Run(form);
    // The steps before the key are the button's drawing as the dialog came up and took focus.
    ASSERT_GE(steps.size(), 3u) << c.what;
    // Only the last three steps belong to the key. The size check before this matters, since with
    // fewer steps the unsigned subtraction would wrap round.
    const auto* pressed = &steps[steps.size() - 3];
    EXPECT_EQ(pressed[0].what + " " + pressed[1].what + " " + pressed[2].what, "down up press")
        << c.what;
    // A button drawn down at tick 100 must come up at tick 102 or 103; the press follows the
    // release.
    EXPECT_GE(pressed[1].tick - pressed[0].tick, 2u) << c.what;
    EXPECT_LE(pressed[1].tick - pressed[0].tick, 3u) << c.what;
  }
}

TEST_F(GlyphControlsTest, AClickShowsOnlyTheFrameworksOwnPressedDrawing) {
  Form form = MakeForm();
  // Four cells into the Ping button, on its first row: screen column 17, row 12.
  host_.QueueClick(kLeft + 3 + 4, kTop + 7);
  std::vector<RecordingButton::Step> steps;
  Check([&] { steps = form.ping->steps; });
  Run(form);
  ASSERT_GE(steps.size(), 3u);
  const auto* clicked = &steps[steps.size() - 3];
  // With the mouse the press comes before the button is drawn up again, the reverse of the
  // keyboard's order, so the added feedback would show here as extra or reordered steps.
  EXPECT_EQ(clicked[0].what + " " + clicked[1].what + " " + clicked[2].what, "down press up");
  EXPECT_EQ(clicked[2].tick, clicked[0].tick);  // no pause
}

TEST_F(GlyphControlsTest, ArrowsMoveTheFocusOnlyFromASelectedButton) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    const char* focused;  // ping, ok, styles or name
    int sel = 0;          // the check boxes' cursor afterwards
  };
  // Two Tabs select Ping, which stands between the check boxes and OK, so its neighbours show the
  // direction taken. The last two cases start in controls that keep the arrows for themselves.
  const Case cases[] = {
      {"Right on a button goes to the next control", {kbTab, kbTab, kbRight}, "ok"},
      {"Down on a button goes to the next control", {kbTab, kbTab, kbDown}, "ok"},
      {"Left on a button goes to the previous control", {kbTab, kbTab, kbLeft}, "styles"},
      {"Up on a button goes to the previous control", {kbTab, kbTab, kbUp}, "styles"},
      {"Right in the input line stays there", {kbRight}, "name"},
      {"Down in the check boxes moves their cursor only", {kbTab, kbDown}, "styles", 1},
  };
  for (const Case& c : cases) {
    Form form = MakeForm();
    QueueKeys(c.keys);
    std::string focused;
    // No case expects -1 or an empty name, so a check that never ran fails the test.
    int sel = -1;
    Check([&] {
      const TView* current = form.dialog->Current;
      focused = current == form.ping     ? "ping"
                : current == form.ok     ? "ok"
                : current == form.styles ? "styles"
                : current == form.name   ? "name"
                                         : "other";
      sel = form.styles->Sel;
    });
    Run(form);
    EXPECT_EQ(focused, c.focused) << c.what;
    EXPECT_EQ(sel, c.sel) << c.what;
  }
}

TEST_F(GlyphControlsTest, MarksFlankTheSelectedButtonOnlyWhileItsDialogIsActive) {
  Form form = MakeForm();
  QueueKeys({kbTab, kbTab, kbTab});  // onto OK
  // The ten cells of the button's first row, its shadow last. The marks replace blanks, so the
  // label does not shift when they go.
  const char* marked = R"(
 ►  OK  ◄▄)";
  const char* unmarked = R"(
    OK   ▄)";
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 15, kTop + 7}, marked)); });
  // Deactivating the desktop takes the active state from the dialog too, while OK stays its
  // selected button. That separates the two conditions for the marks.
  Check([&] { Desktop->SetState(sfActive, false); });
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 15, kTop + 7}, unmarked)); });
  Check([&] { Desktop->SetState(sfActive, true); });
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 15, kTop + 7}, marked)); });
  Run(form);
}

TEST_F(GlyphControlsTest, TheHistoryListDropsDownInAPlainGlyphFrameThatOnlyCloses) {
  // The history lists live outside the fixture, so entries left by another test could change what
  // Enter picks.
  ClearHistory();
  HistoryAdd(kNameHistory, "Grace Hopper");
  Form form = MakeForm();
  // An arbitrary value that the list's window must take over from its input line.
  form.name->HelpCtx = 77;
  QueueKeys({kbDown});  // in the input line: drops the list down
  Check([&] {
    // The list runs modally inside the dialog's handling of the Down key, so at this point of the
    // script it is the dialog's current view.
    auto* window = dynamic_cast<TGlyphHistoryWindow*>(form.dialog->Current);
    // ASSERT leaves only this lambda, which must return void for it; the rest of the script still
    // runs.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Flags, wfClose | wfPlainFrame);
    EXPECT_EQ(window->DragMode, 0);
    EXPECT_EQ(window->GrowMode, 0);
    EXPECT_NE(dynamic_cast<TGlyphFrame*>(window->Frame), nullptr);
    EXPECT_EQ(window->HelpCtx, 77);
    // Over the input line, one cell wider on each side; the plain style's close icon.
    EXPECT_EQ(window->Origin, (TPoint{2, 1}));
    // The window starts at (2, 1) in the dialog, up and left of the input line at (3, 2). Its icon
    // begins two cells in, at screen column 14.
    EXPECT_EQ(golden::ScreenRow(host_, kLeft + 2 + 2, kTop + 1, 3), "[■]");
  });
  // Enter takes the only entry and closes the list, so the Esc queued by Run reaches the dialog
  // itself.
  QueueKeys({kbEnter});
  std::string chosen;
  Check([&] { chosen = form.name->Data; });
  Run(form);
  EXPECT_EQ(chosen, "Grace Hopper");
}

// The whole look of a small dialog, with the glyph set loaded and without it: the frame, the
// history icon, the check boxes and the marks beside the selected button.
class LookOfTheControls : public GlyphControlsTest, public testing::WithParamInterface<Glyphs> {
 protected:
  // googletest sets the parameter before it constructs the fixture, so it can choose the glyph set
  // here.
  LookOfTheControls() : GlyphControlsTest(GetParam()) {}
};

TEST_P(LookOfTheControls, FollowsTheGlyphSet) {
  const char* glyph_picture = R"(
╒╕           Look             
║                            ╢
║                 ╙╜         ╢
║                            ╢
║  ╠╦╣ Bold                  ╢
║  ╠╬╣ Italic      ►  OK  ◄▄ ╢
║                   ▀▀▀▀▀▀▀▀ ╢
║                            ╢
╚╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╧╝)";
  // One letter for each cell, lined up with the picture above and looked up in the legend below;
  // '.' has no entry there. Colours are given down to the row of the OK button.
  const char* glyph_colours = R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
..............................
..iiiiiiiiiiiiiiiibbsddd......
..............................
..............................
..ccccckccccccccddwffffhfffwdd)";
  const char* plain_picture = R"(
╔═[■]═══════ Look ═══════════╗
║                            ║
║                 ▐↓▌        ║
║                            ║
║  [ ] Bold                  ║
║  [X] Italic      ►  OK  ◄▄ ║
║                   ▀▀▀▀▀▀▀▀ ║
║                            ║
╚════════════════════════════╝)";
  const char* plain_colours = R"(
dddxdddddddddddddddddddddddddd
..............................
..iiiiiiiiiiiiiiiisasddd......
..............................
..............................
..ccccckccccccccddwffffhfffwdd)";
  const golden::Legend legend{{'a', 0x20}, {'b', 0xF0}, {'c', 0x30}, {'d', 0x9F},
                              {'f', 0xF1}, {'h', 0xF4}, {'i', 0x1F}, {'k', 0x3E},
                              {'s', 0x92}, {'w', 0x90}, {'x', 0x9A}};
  const bool glyphs = GetParam() == Glyphs::kLoaded;

  // The 30 by 9 cells of this dialog are exactly the size of the pictures; moving a control means
  // redrawing both of them.
  auto* dialog = new TGlyphDialog(TRect(10, 3, 40, 12), "Look");
  auto* line = new TInputLine(TRect(2, 2, 18, 3), 20);
  dialog->Insert(line);
  dialog->Insert(new TGlyphHistory(TRect(18, 2, 21, 3), line, 1));
  auto* boxes = new TGlyphCheckBoxes(TRect(2, 4, 16, 6), NewSItem("~B~old", NewSItem("~I~talic")));
  // One bit for each box, the lowest for the first: 2 checks Italic and leaves Bold clear.
  boxes->Value = 2;
  dialog->Insert(boxes);
  auto* ok = new TGlyphButton(TRect(18, 5, 28, 7), "O~K~", cmOK, bfDefault);
  dialog->Insert(ok);
  // Selects OK so that the picture includes the arrow marks.
  ok->Select();
  Check([&] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {10, 3}, glyphs ? glyph_picture : plain_picture,
                                      glyphs ? glyph_colours : plain_colours, legend));
  });
  // This dialog does not go through Run, so Esc is queued here, after the check.
  QueueKeys({kbEsc});
  app_->ExecuteDialog(dialog, nullptr);
}

TEST_P(LookOfTheControls, CheckBoxesDrawTheBoxAndMarksOfTheGlyphSet) {
  const char* picture = GetParam() == Glyphs::kLoaded ? R"(
 ╠╦╣ Bold  
 ╠╬╣ Italic)"
                                                      : R"(
 [ ] Bold  
 [X] Italic)";
  Form form = MakeForm();
  form.styles->Value = 2;
  Check([&] { EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 3, kTop + 4}, picture)); });
  Run(form);
}

// Runs both tests above with each glyph set.
INSTANTIATE_TEST_SUITE_P(GlyphSwitch, LookOfTheControls,
                         testing::Values(Glyphs::kLoaded, Glyphs::kPlain),
                         [](const auto& case_info) {
                           return case_info.param == Glyphs::kLoaded ? "Glyphs" : "Plain";
                         });

}  // namespace
