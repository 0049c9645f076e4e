// A dialog with every kind of control, run through the program by keyboard and by mouse: the
// data record comes back as typed; buttons, clusters, labels, input line editing, the range
// validator's refusal and the history list.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/tbutton.h"
#include "platform/controls/tcheckboxes.h"
#include "platform/controls/thistory.h"
#include "platform/controls/tinputline.h"
#include "platform/controls/tlabel.h"
#include "platform/controls/tradiobuttons.h"
#include "platform/controls/tstatictext.h"
#include "platform/dialog_script.h"
#include "platform/dialogs/tdialog.h"
#include "platform/dialogs/trangevalidator.h"
#include "platform/program_fixture.h"
#include "platform/services/history_lists.h"
#include "support/golden_screen.h"

namespace {

// Carried by the Ping button as a broadcast, so pressing that button reaches PingCounter and
// leaves the dialog open.
constexpr uint16_t cmPing = 200;
// The list that the name line's history icon uses; tests also fill and read it directly by this
// number.
constexpr uint8_t kNameHistory = 5;

#pragma pack(push, 1)
// Field order must match the order in which MakeForm inserts the controls that hold data. Without
// the packing, styles would move from offset 27 (21 + 6) to 28 and no longer line up with the
// dialog's bytes.
struct FormRec {
  // One length byte and up to 20 characters, to match the limit given to the name line; number
  // likewise is 1 + 5.
  uint8_t name[21];
  uint8_t number[6];
  // One bit per check box: 1 is Bold, 2 is Italic, 3 is both.
  uint16_t styles;
  // The index of the chosen button: 0 Left, 1 Centre, 2 Right.
  uint16_t align;
};
#pragma pack(pop)

// Takes the length from the first byte, so whatever lies in the field behind the text is left out.
std::string Text(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}
// N is deduced from the array, which must have room for the length byte too: the text may have at
// most N - 1 characters, since the copy does not check. Clearing the field first leaves zeros
// behind a short text.
template <std::size_t N>
void SetText(uint8_t (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  field[0] = static_cast<uint8_t>(text.size());
  std::memcpy(field + 1, text.data(), text.size());
}

// Screen coordinates: the dialog's top-left corner is at (10, 2).
constexpr int kLeft = 10;
constexpr int kTop = 2;

// Tests follow these pointers inside queued checks, while the dialog is open, and read results
// from the record or from locals after it closes.
struct Form {
  TDialog* dialog;
  TInputLine* name;
  TInputLine* number;
  TCheckBoxes* styles;
  TRadioButtons* align;
  TButton* ping;
};

// Insertion order matters twice: it is the Tab order the scripts rely on and the order of the data
// in FormRec. Bounds are relative to the dialog, so the cell (x, y) here is clicked at (kLeft + x,
// kTop + y).
Form MakeForm() {
  Form f;
  f.dialog = new TDialog(TRect(kLeft, kTop, kLeft + 60, kTop + 18), "Form");
  f.name = new TInputLine(TRect(15, 2, 45, 3), 20);
  f.dialog->Insert(f.name);
  f.dialog->Insert(new TLabel(TRect(2, 2, 14, 3), "~N~ame", f.name));
  f.dialog->Insert(new THistory(TRect(45, 2, 48, 3), f.name, kNameHistory));
  // The validator works at two moments: it refuses a letter as it is typed, but a number that is
  // too large is refused when OK is pressed. Five characters leave room to type 5000 and test the
  // second case.
  f.number = new TInputLine(TRect(15, 4, 25, 5), 5, new TRangeValidator(0, 999));
  f.dialog->Insert(f.number);
  f.dialog->Insert(new TLabel(TRect(2, 4, 14, 5), "N~u~mber", f.number));
  // Each item takes one row from the top of the bounds, so Bold is on dialog row 7 and Italic on
  // row 8.
  f.styles = new TCheckBoxes(TRect(3, 7, 25, 9), NewSItem("~B~old", NewSItem("~I~talic")));
  f.dialog->Insert(f.styles);
  f.align = new TRadioButtons(TRect(30, 7, 50, 10),
                              NewSItem("~L~eft", NewSItem("~C~entre", NewSItem("~R~ight"))));
  f.dialog->Insert(f.align);
  f.dialog->Insert(new TStaticText(TRect(3, 11, 55, 12), "Fill in the form."));
  f.dialog->Insert(new TButton(TRect(10, 14, 20, 16), "O~K~", cmOK, bfDefault));
  f.dialog->Insert(new TButton(TRect(25, 14, 35, 16), "Cancel", cmCancel, bfNormal));
  f.ping = new TButton(TRect(40, 14, 50, 16), "~P~ing", cmPing, bfBroadcast);
  f.dialog->Insert(f.ping);
  // Leaves the focus on the name line, the first control inserted; scripts type into it without a
  // Tab.
  f.dialog->SelectNext(false);
  return f;
}

// A dialog with one input line, `width` cells wide for at most `max_len` characters and
// focused, over an OK button.
struct EditDialog {
  TDialog* dialog;
  TInputLine* line;
};

// The dialog sits at (0, 0), so its cells are also screen cells. Its one data field takes max_len
// + 1 bytes, and the caller's record must be that large.
EditDialog MakeEditDialog(int width, int max_len) {
  EditDialog edit{new TDialog(TRect(0, 0, 40, 8), "Edit"),
                  new TInputLine(TRect(2, 2, 2 + width, 3), max_len)};
  edit.dialog->Insert(edit.line);
  edit.dialog->Insert(new TButton(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault));
  edit.dialog->SelectNext(false);
  return edit;
}

// Counts the broadcast of the Ping button in the dialog.
class PingCounter : public TView {
 public:
  // The empty rectangle keeps the view off the screen and out of the way of clicks; the mask must
  // include broadcasts for HandleEvent to be given them.
  PingCounter() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
  // Counts without clearing the event, so the views after this one still receive it.
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmPing) ++pings;
  }
  int pings = 0;
};

class ControlsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // History lists outlive a dialog, so entries left by another test would upset the counts and
    // positions expected here.
    ClearHistory();
  }
  // The leading :: is needed: inside the class the plain name finds this member and not the free
  // helper.
  void QueueKeys(const std::vector<uint16_t>& keys) { ::QueueKeys(host_, keys); }
  // Queues the check among the keys and clicks. It runs in its turn while the dialog is open, so
  // it sees the effect of the input queued before it and none of the input queued after.
  void Check(std::function<void()> check) { host_.QueueAction(std::move(check)); }
  // The whole script must be queued before this call, which returns once the dialog ends, and the
  // script must end in something that closes it. The controls start from rec; OK writes them back,
  // while Cancel leaves rec as it was.
  uint16_t Run(Form& form, FormRec& rec) { return app_->ExecuteDialog(form.dialog, &rec); }
  int ScreenRowWith(const std::string& text) { return ::ScreenRowWith(host_, text); }
};

TEST_F(ControlsTest, KeyboardFillsTheRecord) {
  Form form = MakeForm();
  FormRec rec{};
  QueueKeys({'A', 'd', 'a', kbTab, '1', '2', 'x', '3'});  // "x" is refused by the validator
  QueueKeys({kbAltB, kbAltR});                            // Bold on; Right chosen
  QueueKeys({kbEnter});                                   // the default button
  EXPECT_EQ(Run(form, rec), cmOK);
  EXPECT_EQ(Text(rec.name), "Ada");
  EXPECT_EQ(Text(rec.number), "123");
  // The braces copy the packed field into an int, because the macro takes its arguments by
  // reference and a packed field may not be bound to one.
  EXPECT_EQ(int{rec.styles}, 1);
  EXPECT_EQ(int{rec.align}, 2);
}

TEST_F(ControlsTest, RecordShowsAndComesBackUnchangedOnCancel) {
  FormRec rec{};
  SetText(rec.name, "Grace");
  SetText(rec.number, "7");
  rec.styles = 2;
  rec.align = 1;
  const FormRec before = rec;
  // The second script moves to the check boxes, types a letter that is no hot letter there and
  // chooses Centre, which is chosen already, before it cancels.
  const std::vector<uint16_t> cancels[] = {{kbEsc}, {kbTab, kbTab, 'x', kbAltC, kbEsc}};
  for (const auto& keys : cancels) {
    Form form = MakeForm();
    Check([this] {
      EXPECT_NE(Row(kTop + 2).find("Grace"), std::string::npos);
      // The cluster starts at dialog column 3 and its mark stands two cells further in; row 8 is
      // its second item.
      EXPECT_TRUE(
          golden::ScreenMatches(host_, {kLeft + 3 + 2, kTop + 8}, "X"));  // Italic is checked
      EXPECT_TRUE(
          golden::ScreenMatches(host_, {kLeft + 30 + 2, kTop + 8}, "•"));  // Centre is chosen
    });
    QueueKeys(keys);
    EXPECT_EQ(Run(form, rec), cmCancel);
    // Comparing raw bytes is sound because the packed record has no padding.
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
  }
}

TEST_F(ControlsTest, MouseFillsTheRecord) {
  Form form = MakeForm();
  FormRec rec{};
  host_.QueueClick(kLeft + 16, kTop + 4);  // into the number line
  QueueKeys({'4', '2'});
  host_.QueueClick(kLeft + 3 + 6, kTop + 8);   // Italic
  host_.QueueClick(kLeft + 30 + 6, kTop + 9);  // Right
  // A second click in the same cluster replaces the first choice, so align ends as 1 and not 2.
  host_.QueueClick(kLeft + 30 + 6, kTop + 8);  // Centre
  host_.QueueClick(kLeft + 4, kTop + 2);       // the label focuses its line
  QueueKeys({'B', 'o', 'b'});
  // Pressing OK and moving off it before the release does not press it.
  host_.QueueMouseDown(kLeft + 14, kTop + 14);
  host_.QueueMouseMove(kLeft + 5, kTop + 10);
  host_.QueueMouseUp(kLeft + 5, kTop + 10);
  // EndState stays 0 until a command ends the dialog, so this shows that the abandoned press did
  // nothing.
  Check([&] { EXPECT_EQ(form.dialog->EndState, 0); });
  host_.QueueClick(kLeft + 14, kTop + 14);
  EXPECT_EQ(Run(form, rec), cmOK);
  EXPECT_EQ(Text(rec.name), "Bob");
  EXPECT_EQ(Text(rec.number), "42");
  EXPECT_EQ(int{rec.styles}, 2);
  EXPECT_EQ(int{rec.align}, 1);
}

TEST_F(ControlsTest, ButtonsByAltLetterLetterSpaceAndMouse) {
  struct Case {
    const char* what;
    std::function<void()> script;
    int pings;
  };
  const Case cases[] = {
      {"Alt and the hot letter", [&] { QueueKeys({kbAltP}); }, 1},
      {"the letter alone is typed into the focused input line", [&] { QueueKeys({'p'}); }, 0},
      {"the letter alone, with a cluster focused (post-process)",
       [&] {
         // Alt+B moves the focus to the check boxes, which do not take p as text, so the letter
         // gets through to the button.
         QueueKeys({kbAltB, 'p'});
       },
       1},
      {"Space on the focused button",
       [&] {
         QueueKeys({kbShiftTab});  // back from the first control to the last
         QueueKeys({' ', ' '});
       },
       2},
      {"a click", [&] { host_.QueueClick(kLeft + 44, kTop + 14); }, 1},
      {"a click on the shadow column does not press",
       [&] { host_.QueueClick(kLeft + 49, kTop + 14); }, 0},
      {"a click on column 0, in the shadow colour, does not press",
       [&] { host_.QueueClick(kLeft + 40, kTop + 14); }, 0},
  };
  for (const Case& c : cases) {
    // A new dialog for each case puts the focus back on the name line and starts a new counter at
    // 0.
    Form form = MakeForm();
    auto* counter = new PingCounter;
    form.dialog->Insert(counter);
    FormRec rec{};
    c.script();
    // No case expects -1, so a check that never ran makes the case fail.
    int pings = -1;
    // Copies the count while the dialog, and the counter in it, is still open; the comparison
    // comes after Run has returned.
    Check([&] { pings = counter->pings; });
    // Esc closes the form without validation, whereas OK would be refused with the number line
    // empty.
    QueueKeys({kbEsc});
    Run(form, rec);
    EXPECT_EQ(pings, c.pings) << c.what;
  }
}

TEST_F(ControlsTest, ButtonShowsItsStateAndTheDefaultMovesWithTheFocus) {
  Form form = MakeForm();
  FormRec rec{};
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  // Form keeps no pointer to these two buttons, so they are found by the command they carry.
  form.dialog->ForEach([&](TView* v) {
    if (auto* b = dynamic_cast<TButton*>(v)) {
      if (b->Command == cmOK) ok = b;
      if (b->Command == cmCancel) cancel = b;
    }
  });
  Check([&] {
    EXPECT_TRUE(ok->AmDefault);
    // The button's shadow: half blocks right of it and below it.
    EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 10, kTop + 14}, R"(
    OK   ▄
  ▀▀▀▀▀▀▀▀)"));
    // Moves the focus at the end of this check, so that the next one sees the dialog after the
    // change.
    cancel->Focus();
  });
  Check([&] {
    EXPECT_FALSE(ok->AmDefault);  // a focused button takes the default
    EXPECT_TRUE(cancel->AmDefault);
  });
  QueueKeys({kbEnter});  // so Enter presses Cancel now
  EXPECT_EQ(Run(form, rec), cmCancel);
}

TEST_F(ControlsTest, ButtonFaceNoLongerStartsInTheShadowColumn) {
  Form form = MakeForm();
  FormRec rec{};
  // Letters of the attribute pictures below, each with the screen attribute it stands for; h falls
  // on the hot letter P.
  const golden::Legend legend{{'f', 0x20}, {'s', 0x70}, {'h', 0x2E}};
  Check([&] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 40, kTop + 14}, R"(
   Ping  ▄
  ▀▀▀▀▀▀▀▀)",
                                      R"(
sffhfffffs
ssssssssss)",
                                      legend));
  });
  // Holds the button down without releasing it, so the next check sees the pressed picture: the
  // caption moves from column 3 to column 4, the face covers the last column and the half blocks
  // disappear.
  host_.QueueMouseDown(kLeft + 44, kTop + 14);
  Check([&] {
    EXPECT_TRUE(golden::ScreenMatches(host_, {kLeft + 40, kTop + 14}, R"(
    Ping  
          )",
                                      R"(
ssffhfffff
ssssssssss)",
                                      legend));
  });
  host_.QueueMouseUp(kLeft + 44, kTop + 14);
  QueueKeys({kbEsc});
  Run(form, rec);
}

TEST_F(ControlsTest, CheckBoxesAndRadioButtonsByKeys) {
  Form form = MakeForm();
  FormRec rec{};
  SetText(rec.number, "1");                  // so that OK passes the validator
  // Value goes 2, 0, 2 and then 3 as Bold's bit joins Italic's.
  QueueKeys({kbAltI, ' ', ' ', kbUp, ' '});  // Italic on, off, on; up to Bold and on
  Check([&] { EXPECT_EQ(form.styles->Value, 3u); });
  // In radio buttons moving the cursor also chooses: 0, then 1, then 2.
  QueueKeys({kbAltL, kbDown, kbDown});  // Left, then the cursor chooses Right
  Check([&] { EXPECT_EQ(form.align->Value, 2u); });
  // The hot letter toggles the box as well as focusing it, which takes Value from 3 to 2.
  QueueKeys({kbAltB});  // Bold off again
  QueueKeys({kbEnter});
  EXPECT_EQ(Run(form, rec), cmOK);
  EXPECT_EQ(int{rec.styles}, 2);
  EXPECT_EQ(int{rec.align}, 2);
}

TEST_F(ControlsTest, LabelLightsWhileItsLineHasTheFocus) {
  Form form = MakeForm();
  FormRec rec{};
  uint8_t lit = 0, unlit = 0;
  // This cell holds the a of Name, and column 3 of row 4 the N of Number. Both are ordinary
  // letters, as a hot letter may have a colour of its own.
  Check([&] { lit = host_.AttributeAt(kLeft + 4, kTop + 2); });
  QueueKeys({kbAltU});
  Check([&] {
    unlit = host_.AttributeAt(kLeft + 4, kTop + 2);
    EXPECT_TRUE(form.number->GetState(sfFocused));
    EXPECT_EQ(host_.AttributeAt(kLeft + 3, kTop + 4), lit);
  });
  QueueKeys({kbEsc});
  Run(form, rec);
  // Both start as 0, so this also fails if the checks did not run.
  EXPECT_NE(lit, unlit);
}

TEST_F(ControlsTest, RangeValidatorRefusesAndKeepsTheDialogOpen) {
  Form form = MakeForm();
  FormRec rec{};
  // Each digit is acceptable as typed; 5000 as a whole is out of range, which shows when Enter
  // presses OK.
  QueueKeys({kbTab, '5', '0', '0', '0'});
  QueueKeys({kbEnter});
  Check([this] {
    int row = ScreenRowWith("Value not in the range 0 to 999");
    EXPECT_GE(row, 0);
    EXPECT_GE(ScreenRowWith("Error"), 0);
  });
  QueueKeys({kbEnter});  // the message box's OK
  Check([&] {
    EXPECT_EQ(ScreenRowWith("Value not in the range"), -1);
    EXPECT_EQ(form.dialog->EndState, 0);
    EXPECT_TRUE(form.number->GetState(sfFocused));  // back on the refused line
  });
  // End goes behind the text and drops any selection, then four Backspaces remove the four digits
  // of 5000 one by one.
  QueueKeys({kbEnd, kbBack, kbBack, kbBack, kbBack, kbEnter});  // empty: refused too
  Check([this] { EXPECT_GE(ScreenRowWith("Value not in the range 0 to 999"), 0); });
  // The first Enter closes the second message box; the digits then go into the line, which has the
  // focus again.
  QueueKeys({kbEnter, '4', '2', kbEnter});
  EXPECT_EQ(Run(form, rec), cmOK);
  EXPECT_EQ(Text(rec.number), "42");
}

TEST_F(ControlsTest, HistoryRecordsOnOkAndRecallsWithDown) {
  for (const char* name : {"first", "second"}) {
    Form form = MakeForm();
    FormRec rec{};
    // If it did add a character, the recorded names checked below would differ.
    QueueKeys({kbCtrlEnter});  // nothing: Ctrl+Enter is not a typed character
    host_.QueueText(name);
    QueueKeys({kbTab, '1', kbEnter});
    EXPECT_EQ(Run(form, rec), cmOK);
  }
  // Stops the test here when the count is wrong, since the steps below depend on both entries.
  ASSERT_EQ(HistoryCount(kNameHistory), 2);
  // The newest entry comes first.
  EXPECT_EQ(HistoryStr(kNameHistory, 0), "second");

  Form form = MakeForm();
  FormRec rec{};
  SetText(rec.number, "1");
  QueueKeys({kbDown});  // the list opens over the line, the second entry focused
  Check([this] {
    EXPECT_EQ(ScreenRowWith("second"), kTop + 2);
    EXPECT_EQ(ScreenRowWith("first"), kTop + 3);
  });
  QueueKeys({kbEnter});
  Check([&] { EXPECT_EQ(form.name->Data, "first"); });
  // The icon opens it too; "first" was recorded again when the list opened, so the second
  // entry is "second" now.
  host_.QueueClick(kLeft + 46, kTop + 2);
  // The first Enter takes the entry from the list, the second presses OK.
  QueueKeys({kbEnter, kbEnter});
  EXPECT_EQ(Run(form, rec), cmOK);
  EXPECT_EQ(Text(rec.name), "second");
}

TEST_F(ControlsTest, CursorShowsAgainInTheLineAfterAModalBoxCloses) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    int column;  // the insertion point after the box has closed
    int row;
  };
  const Case cases[] = {
      {"the range validator's error", {kbTab, '5', '0', '0', '0', kbEnter, kbEnter}, 30, kTop + 4},
      {"a history entry chosen", {kbDown, kbEnter}, 31, kTop + 2},
      {"the history list cancelled", {kbDown, kbEsc}, 26, kTop + 2},
  };
  for (const Case& c : cases) {
    // The second script needs an entry to choose, and the third a list to cancel.
    HistoryAdd(kNameHistory, "Grace");
    Form form = MakeForm();
    FormRec rec{};
    QueueKeys(c.keys);
    Check([&] {
      pc::DisplaySource::Cursor cursor = host_.Cursor();
      EXPECT_TRUE(cursor.visible) << c.what;
      EXPECT_EQ(cursor.column, c.column) << c.what;
      EXPECT_EQ(cursor.row, c.row) << c.what;
    });
    QueueKeys({kbEsc});
    Run(form, rec);
  }
}

struct EditCase {
  const char* what;
  std::vector<uint16_t> keys;
  const char* result;
};

TEST_F(ControlsTest, InputLineEditing) {
  // Codes such as 1519h have the scan code in the high byte and the control character in the low
  // one: 19h is Ctrl+Y. In the WordStar case Ctrl+A goes to the start, where c makes "cab", and
  // Ctrl+F to the end, where d makes "cabd".
  const EditCase cases[] = {
      {"typing", {'a', 'b', 'c'}, "abc"},
      {"insert in the middle", {'a', 'b', 'c', kbLeft, kbLeft, 'X'}, "aXbc"},
      {"Home and Del", {'a', 'b', 'c', kbHome, kbDel}, "bc"},
      {"Backspace at the end", {'a', 'b', 'c', kbBack}, "ab"},
      {"Backspace at the start does nothing", {'a', kbHome, kbBack}, "a"},
      {"overwrite after Ins", {'a', 'b', 'c', kbHome, kbIns, 'Z', 'Y'}, "ZYc"},
      {"Ins twice is insert again", {'a', kbHome, kbIns, kbIns, 'Z'}, "Za"},
      {"overwrite appends at the end", {'a', kbIns, 'b'}, "ab"},
      {"at most MaxLen characters", {'1', '2', '3', '4', '5', '6', '7'}, "123456"},
      {"Ctrl+Y clears", {'a', 'b', 0x1519, 'c'}, "c"},
      {"WordStar letters move", {'a', 'b', 0x1E01, 'c', 0x2106, 'd'}, "cabd"},
      {"Ctrl+G deletes", {'a', 'b', 0x1E01, 0x2207}, "b"},
  };
  for (const EditCase& c : cases) {
    TDialog* dialog = MakeEditDialog(6, 6).dialog;
    // One length byte and the six characters the line allows.
    uint8_t rec[7] = {};
    QueueKeys(c.keys);
    QueueKeys({kbEnter});
    EXPECT_EQ(app_->ExecuteDialog(dialog, rec), cmOK) << c.what;
    EXPECT_EQ(Text(rec), c.result) << c.what;
  }
}

TEST_F(ControlsTest, InputLineSelectionScrollingAndMouse) {
  // Eight cells from column 2: the arrows use columns 2 and 9, the text columns 3 to 8. The text
  // has 13 characters, so at its end the line shows the last six, "t long".
  const EditDialog edit = MakeEditDialog(8, 30);
  TDialog* dialog = edit.dialog;
  TInputLine* line = edit.line;
  uint8_t rec[31] = {};
  SetText(rec, "preset");
  // The preset text is selected: typing replaces it.
  QueueKeys({'n', 'e', 'w', ' ', 't', 'e', 'x', 't', ' ', 'l', 'o', 'n', 'g'});
  Check([&] {
    EXPECT_EQ(line->Data, "new text long");
    // Six cells show text; the left arrow says there is more before them.
    EXPECT_TRUE(golden::ScreenMatches(host_, {2, 2}, "◄t long"));
  });
  // The helper takes the scan code alone, the high byte of the key code.
  QueueShifted(kbHome >> 8);  // select back to the start
  Check([&] {
    EXPECT_EQ(line->SelStart, 0);
    EXPECT_EQ(line->SelEnd, 13);
    EXPECT_TRUE(golden::ScreenMatches(host_, {9, 2}, "►"));  // now there is more on the right
  });
  QueueKeys({'Q'});
  Check([&] { EXPECT_EQ(line->Data, "Q"); });
  QueueKeys({'a', 'b', 'c', 'd'});
  // With Q in column 3, b is in column 5 and d in column 7. The drag selects from index 2 up to
  // but not including 4, and Del leaves "Qad".
  host_.QueueMouseDown(5, 2);  // drag over "bc": "Q" shows in column 3
  host_.QueueMouseMove(7, 2);
  host_.QueueMouseUp(7, 2);
  Check([&] {
    EXPECT_EQ(line->SelStart, 2);
    EXPECT_EQ(line->SelEnd, 4);
  });
  QueueKeys({kbDel, kbEnter});
  EXPECT_EQ(app_->ExecuteDialog(dialog, rec), cmOK);
  EXPECT_EQ(Text(rec), "Qad");
}

TEST_F(ControlsTest, TypingOverALongSelectedTextShowsItFromTheStart) {
  const EditDialog edit = MakeEditDialog(8, 30);
  TDialog* dialog = edit.dialog;
  TInputLine* line = edit.line;
  uint8_t rec[31] = {};
  // Exactly 30 characters, the most that the line and the record can hold.
  SetText(rec, "a preset text too long to show");
  QueueKeys({'a', 'b', 'c'});
  Check([&] {
    EXPECT_EQ(line->Data, "abc");
    // The view must scroll back along with the text: a blank in the first cell, not an arrow,
    // shows that nothing is hidden on the left.
    EXPECT_TRUE(golden::ScreenMatches(host_, {2, 2}, R"(
 abc    )"));
  });
  QueueKeys({kbEnter});
  EXPECT_EQ(app_->ExecuteDialog(dialog, rec), cmOK);
}

TEST_F(ControlsTest, StaticTextWrapsAndCentres) {
  auto* dialog = new TDialog(TRect(0, 0, 30, 10), "Text");
  // The text is 20 cells wide: "one two three four" takes 18, so "five" wraps. A carriage return
  // ends a line, and a leading 03h centres that line alone: (20 - 6) / 2 gives 7 blanks before
  // "middle".
  dialog->Insert(new TStaticText(TRect(1, 1, 21, 6), "one two three four five\r\x03middle\rlast"));
  Check([this] {
    // Between the dialog's sides, so that the blanks the text ends in show.
    EXPECT_TRUE(golden::ScreenMatches(host_, {0, 1}, R"(
║one two three four          ║
║five                        ║
║       middle               ║
║last                        ║
║                            ║)"));
  });
  QueueKeys({kbEsc});
  // No control here holds data, so no record is passed.
  EXPECT_EQ(app_->ExecuteDialog(dialog, nullptr), cmCancel);
}

}  // namespace
