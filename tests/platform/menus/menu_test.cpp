// The menu bar and its boxes in a window: keys, hot letters, shortcuts, cmMenu, the mouse, a
// disabled command, and how the box is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/tinputline.h"
#include "platform/dialog_script.h"
#include "platform/menus/tmenubar.h"
#include "platform/menus/tmenubox.h"
#include "platform/menus/tmenupopup.h"
#include "platform/program_fixture.h"
#include "platform/views/twindow.h"
#include "support/golden_screen.h"

namespace {

// Drives a menu bar inside a window, on the screen's second row, by queued keys, mouse actions and
// checks. RunScript plays the queue to its end, and the commands that reach MenuApp are then
// compared with the expected ones. One program serves all cases of a table, so each case starts
// from an empty list and has to leave the menu. The last two tests go round the bar: a popup
// returns its command straight from ExecView, and a box computes its bounds without a program.
constexpr uint16_t cmOpen = 101;
constexpr uint16_t cmSave = 102;
constexpr uint16_t cmExit = 103;
constexpr uint16_t cmCopy = 104;
constexpr uint16_t cmAbout = 105;

// Records the commands that reach the program.
class MenuApp : public WholeScreenApp {
 public:
  // The base class goes first, so only a command it has not cleared is recorded; the lower bound
  // cmOpen keeps out commands with smaller numbers, such as the framework's own.
  void HandleEvent(TEvent& event) override {
    WholeScreenApp::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command >= cmOpen) {
      commands.push_back(event.Message.Command);
      ClearEvent(event);
    }
  }
  std::vector<uint16_t> commands;
};

TMenu* SampleMenu() {
  // The last argument of each call is the item's next sibling, so a list reads from the outside
  // in. A shortcut works without being shown: Save has an empty text but answers kbF2. A key of 0
  // means none.
  return NewMenu(NewSubMenu(
      "~F~ile", hcNoContext,
      NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpen, hcNoContext,
                      NewLine(NewItem("~S~ave", "", kbF2, cmSave, hcNoContext,
                                      NewItem("E~x~it", "Alt-X", kbAltX, cmExit, hcNoContext))))),
      NewSubMenu("~E~dit", hcNoContext, NewMenu(NewItem("~C~opy", "", 0, cmCopy, hcNoContext)),
                 NewItem("~A~bout", "", kbF1, cmAbout, hcNoContext))));
}

class MenuTest : public ProgramTest {
 protected:
  void SetUp() override {
    // Done in place of the base SetUp, which would create a plain WholeScreenApp. The program has
    // to exist before Desktop is used, and the cast in App() relies on this type.
    app_ = std::make_unique<MenuApp>();
    window_ = new TWindow(TRect(0, 0, 60, 20), "Menus", wnNoNumber);
    bar_ = new TMenuBar(TRect(1, 1, 59, 2), SampleMenu());
    window_->Insert(bar_);
    window_->Insert(new TInputLine(TRect(2, 4, 30, 5), 20));
    Desktop->Insert(window_);
    TView::DisableCommand(cmSave);
  }
  MenuApp& App() { return static_cast<MenuApp&>(*app_); }
  void PostCommand(uint16_t command) {
    host_.QueueAction([this, command] {
      TEvent e;
      e.What = evCommand;
      e.Message.Command = command;
      app_->PutEvent(e);
    });
  }
  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  // Screen column of the bar item that starts with `name`.
  int BarColumn(const std::string& name) { return static_cast<int>(Row(1).find(name)); }

  TWindow* window_ = nullptr;
  TMenuBar* bar_ = nullptr;
};

struct KeyCase {
  const char* what;
  std::vector<uint16_t> keys;
  std::vector<uint16_t> commands;
};

TEST_F(MenuTest, KeysHotLettersAndShortcutsChooseCommands) {
  // File holds Open, a separator, Save and Exit. Two Downs from Open stop at Save and then Exit,
  // so a disabled item can hold the highlight. The disabled case shows the same: the letter s
  // moves to Save, or the Enter after it would have chosen Open.
  const KeyCase cases[] = {
      {"Alt+F opens File, Enter takes the default item", {kbAltF, kbEnter}, {cmOpen}},
      {"a shortcut works with the focus elsewhere", {kbF3}, {cmOpen}},
      {"a shortcut works inside an open box", {kbAltE, kbF3}, {cmOpen}},
      {"a hot letter in the box", {kbAltF, 'x'}, {cmExit}},
      {"a hot letter in upper case", {kbAltF, 'X'}, {cmExit}},
      {"a disabled item is not chosen", {kbAltF, 's', kbEnter, kbEsc, kbEsc}, {}},
      {"a disabled item's shortcut does nothing", {kbF2}, {}},
      {"Up wraps to the last item", {kbAltF, kbUp, kbEnter}, {cmExit}},
      {"Down skips the separator", {kbAltF, kbDown, kbDown, kbEnter}, {cmExit}},
      {"Left and Right move between the boxes", {kbAltE, kbLeft, kbUp, kbEnter}, {cmExit}},
      {"Right from the last bar item wraps", {kbAltE, kbRight, kbRight, kbEnter}, {cmOpen}},
      {"an item on the bar itself", {kbAltA}, {cmAbout}},
      {"Esc closes the box, the bar stays", {kbAltF, kbEsc, kbRight, kbEnter, kbEnter}, {cmCopy}},
      {"Esc twice leaves the menu", {kbAltF, kbEsc, kbEsc, kbF1}, {cmAbout}},
      {"Ctrl+X is the WordStar Down", {kbAltF, 0x2D18, 0x2D18, kbEnter}, {cmExit}},
  };
  for (const KeyCase& c : cases) {
    App().commands.clear();
    QueueKeys(c.keys);
    RunScript();
    EXPECT_EQ(App().commands, c.commands) << c.what;
  }
}

TEST_F(MenuTest, CmMenuEntersTheBarWithoutDroppingABox) {
  PostCommand(cmMenu);
  host_.QueueAction([this] {
    EXPECT_EQ(bar_->Current, bar_->Menu->Items);
    EXPECT_EQ(Row(2).find("Open"), std::string::npos);  // no box yet
  });
  // With no box down, Right only moves along the bar to Edit; it takes one Enter to open the box
  // and another to choose Copy.
  host_.QueueKey(kbRight);
  host_.QueueKey(kbEnter);  // opens Edit
  host_.QueueAction([this] { EXPECT_NE(Row(3).find("Copy"), std::string::npos); });
  host_.QueueKey(kbEnter);
  RunScript();
  EXPECT_EQ(App().commands, std::vector<uint16_t>{cmCopy});
  EXPECT_EQ(bar_->Current, nullptr);
}

TEST_F(MenuTest, BoxDrawsItemsShortcutsAndSeparatorBelowItsBarItem) {
  host_.QueueKey(kbAltF);
  host_.QueueAction([this] {
    int file = BarColumn("File");
    // The box starts one column left of the title (the item's leading blank) below the bar.
    EXPECT_TRUE(golden::ScreenMatches(host_, {file, 2}, R"(
┌─────────────┐
│ Open     F3 │
├─────────────┤
│ Save        │
│ Exit  Alt-X │
└─────────────┘)"));
    // The highlighted item, a plain one and the disabled one have three different colours.
    uint8_t highlighted = host_.AttributeAt(file + 2, 3);
    uint8_t disabled = host_.AttributeAt(file + 2, 5);
    // This is the E of Exit, whose hot letter is the x next to it. Open and Save start with their
    // hot letters, so this row is the one that gives a plain letter and a hot one side by side.
    uint8_t plain = host_.AttributeAt(file + 2, 6);
    EXPECT_NE(highlighted, plain);
    EXPECT_NE(disabled, plain);
    // The hot letter of a plain item stands out.
    EXPECT_NE(host_.AttributeAt(file + 3, 6), plain);
  });
  host_.QueueKey(kbEsc);
  host_.QueueKey(kbEsc);
  RunScript();
  EXPECT_EQ(Row(3).find("Open"), std::string::npos);  // the box is gone again
}

TEST_F(MenuTest, MouseClicksAndDragsChooseItems) {
  struct MouseCase {
    const char* what;
    std::function<void()> script;
    std::vector<uint16_t> commands;
  };
  auto file = [this] { return BarColumn("File"); };
  auto edit = [this] { return BarColumn("Edit"); };
  const MouseCase cases[] = {
      {"click the bar item, then the box item",
       [&] {
         // The top of the box's frame is on row 2, which puts Open on row 3, the separator on 4,
         // Save on 5 and Exit on 6.
         host_.QueueClick(file(), 1);
         host_.QueueClick(file() + 3, 3);
       },
       {cmOpen}},
      {"press on the bar, drag into the box, release",
       [&] {
         host_.QueueMouseDown(edit(), 1);
         host_.QueueMouseMove(edit() + 3, 3);
         host_.QueueMouseUp(edit() + 3, 3);
       },
       {cmCopy}},
      {"drag along the bar to the other menu",
       [&] {
         host_.QueueMouseDown(edit(), 1);
         host_.QueueMouseMove(file(), 1);
         host_.QueueMouseMove(file() + 3, 6);
         host_.QueueMouseUp(file() + 3, 6);
       },
       {cmExit}},
      {"a click on the disabled item keeps the box, a click outside leaves",
       [&] {
         host_.QueueClick(file(), 1);
         host_.QueueClick(file() + 3, 5);
         host_.QueueClick(50, 15);
       },
       {}},
      {"the bar's own item", [&] { host_.QueueClick(BarColumn("About"), 1); }, {cmAbout}},
      {"a second click on the open box's title closes it; the bar stays",
       [&] {
         host_.QueueClick(file(), 1);
         host_.QueueAction([this] { EXPECT_NE(Row(3).find("Open"), std::string::npos); });
         host_.QueueClick(file(), 1);
         host_.QueueAction([this] {
           EXPECT_EQ(Row(3).find("Open"), std::string::npos);
           EXPECT_NE(bar_->Current, nullptr);
         });
         host_.QueueKey(kbEsc);
       },
       {}},
  };
  for (const MouseCase& c : cases) {
    App().commands.clear();
    c.script();
    RunScript();
    EXPECT_EQ(App().commands, c.commands) << c.what;
  }
}

TEST_F(MenuTest, EnablingACommandEnablesItsItem) {
  // Commands are enabled through TView as a whole, not on the item, and the next SetUp disables
  // cmSave again.
  TView::EnableCommand(cmSave);
  QueueKeys({kbAltF, 's'});
  RunScript();
  EXPECT_EQ(App().commands, std::vector<uint16_t>{cmSave});
}

TEST_F(MenuTest, PopupRunsOnItsOwnAndGivesZeroWhenLeft) {
  TMenu* menu = NewMenu(NewItem("~C~lose", "Alt-F3", kbAltF3, cmExit, hcNoContext,
                                NewItem("~M~ove", "Ctrl-F5", kbCtrlF5, cmOpen, hcNoContext)));
  const std::pair<std::vector<uint16_t>, uint16_t> cases[] = {
      {{'m'}, cmOpen}, {{kbAltF3}, cmExit}, {{kbDown, kbEnter}, cmOpen}, {{kbEsc}, 0}};
  for (const auto& [keys, expected] : cases) {
    QueueKeys(keys);
    // The rectangle is only the room allowed. Move and Ctrl-F5 take 4 + 7 columns and the rest 8,
    // which makes 19; two items and the frame's two lines make 4.
    auto* popup = new TMenuPopup(TRect(10, 5, 100, 100), menu);
    // Sized from its items ("~M~ove" with "Ctrl-F5": frame, margins, title, gap, shortcut).
    EXPECT_EQ(popup->Size, (TPoint{19, 4}));
    EXPECT_EQ(app_->ExecView(popup), expected);
    delete popup;
  }
  // The popups all used this one menu and did not free it, so it goes after the last of them.
  DisposeMenu(menu);
}

TEST(MenuBoxBounds, MovesLeftAndUpToStayWithinTheLimit) {
  TMenu* menu = NewMenu(
      NewItem("~A~", "", 0, cmOpen, hcNoContext, NewItem("~B~", "", 0, cmOpen, hcNoContext)));
  TMenuBox fits(TRect(5, 5, 40, 20), menu, nullptr);
  // The box needs ten columns by four lines and keeps its top left corner: 5 + 10 = 15 and 5 + 4 =
  // 9.
  EXPECT_EQ(fits.GetBounds(), TRect(5, 5, 15, 9));
  TMenuBox squeezed(TRect(35, 18, 40, 20), menu, nullptr);
  // Only 5 columns by 2 lines are given here, so the bottom right corner holds and the box grows
  // the other way: 40 - 10 = 30 and 20 - 4 = 16.
  EXPECT_EQ(squeezed.GetBounds(), TRect(30, 16, 40, 20));
  DisposeMenu(menu);
}

}  // namespace
