// The program's event source: one pending event before mouse and keyboard, and modal runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/base/memory.h"
#include "platform/dialogs/tdialog.h"
#include "platform/program_fixture.h"
#include "platform/views/tprogram.h"
#include "platform/views/twindow.h"

namespace {

TEvent CommandEvent(uint16_t command) {
  TEvent e;
  e.What = evCommand;
  e.Message.Command = command;
  return e;
}

using ProgramEventsTest = ProgramTest;

TEST_F(ProgramEventsTest, ThePendingEventComesBeforeTheKeyboardAndASecondReplacesIt) {
  host_.QueueKey(kbF5);
  TEvent first = CommandEvent(1000);
  TEvent second = CommandEvent(1001);
  app_->PutEvent(first);
  app_->PutEvent(second);
  TEvent got;
  app_->GetEvent(got);
  EXPECT_EQ(got.What, evCommand);
  EXPECT_EQ(got.Message.Command, 1001);
  do {
    app_->GetEvent(got);
  } while (got.What == evNothing);
  EXPECT_EQ(got.What, evKeyDown);
  EXPECT_EQ(got.KeyDown.KeyCode, kbF5);
}

TEST_F(ProgramEventsTest, KeysCarryCharacterScanCodeAndTheAltTranslation) {
  struct Case {
    uint16_t typed;
    uint16_t expected;
  };
  const Case cases[] = {
      {0x1E61, 0x1E61},         {kbAltX, kbAltX},         {kbAltSpace, kbAltSpace},
      {kbShiftTab, kbShiftTab}, {kbCtrlF5, kbCtrlF5},     {kbLeft, kbLeft},
      {kbCtrlIns, kbCtrlIns},   {kbShiftDel, kbShiftDel}, {kbCtrlPgDn, kbCtrlPgDn}};
  for (const Case& c : cases) host_.QueueKey(c.typed);
  for (const Case& c : cases) {
    TEvent e;
    app_->KeyEvent(e);
    EXPECT_EQ(e.KeyDown.KeyCode, c.expected) << std::hex << c.typed;
    EXPECT_EQ(e.KeyDown.ScanCode(), c.expected >> 8);
  }
}

// Keys are read through the standard keyboard service, which does not return the keys only an
// enhanced keyboard has: F11 and F12 never arrive as key events of their own.
TEST_F(ProgramEventsTest, F11AndF12DoNotArriveAsKeys) {
  host_.QueueKey(kbF11);
  host_.QueueKey(kbF12);
  host_.QueueKey(0x1E61);
  TEvent e;
  app_->KeyEvent(e);
  EXPECT_EQ(e.KeyDown.KeyCode, 0x1E61);
}

TEST_F(ProgramEventsTest, ASecondPressSoonAtTheSamePlaceIsADoubleClick) {
  struct Case {
    const char* name;
    std::function<void()> second_click;
    bool dbl;
  };
  const Case cases[] = {
      {"at once", [&] { host_.QueueClick(5, 5); }, true},
      {"elsewhere", [&] { host_.QueueClick(6, 5); }, false},
      {"a second later",
       [&] {
         host_.QueueWait(std::chrono::seconds(1));
         host_.QueueClick(5, 5);
       },
       false},
  };
  for (const Case& c : cases) {
    host_.QueueWait(std::chrono::seconds(2));  // far from the case before
    host_.QueueClick(5, 5);
    c.second_click();
    std::vector<bool> doubles;
    while (doubles.size() < 2) {
      TEvent e;
      app_->GetEvent(e);
      if (e.What == evMouseDown) doubles.push_back(e.Mouse.Double);
    }
    EXPECT_EQ(doubles, (std::vector<bool>{false, c.dbl})) << c.name;
  }
}

TEST_F(ProgramEventsTest, AHeldButtonRepeatsOnlyAfterTheRepeatDelay) {
  // The button is held for `steps` steps of 50 ms of machine time.
  auto autos_while_held = [&](int steps) {
    host_.QueueMouseDown(5, 5);
    for (int i = 0; i < steps; ++i) host_.QueueWait(std::chrono::milliseconds(50));
    host_.QueueMouseUp(5, 5);
    int autos = 0;
    for (TEvent e; e.What != evMouseUp; app_->GetEvent(e)) {
      if (e.What == evMouseAuto) ++autos;
    }
    return autos;
  };
  EXPECT_EQ(autos_while_held(4), 0);   // 200 ms: under 8 ticks
  EXPECT_GT(autos_while_held(20), 0);  // a second
}

// Counts the broadcasts of a change of the command set.
class CommandSetWatcher : public TView {
 public:
  CommandSetWatcher() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmCommandSetChanged) ++changes;
  }
  int changes = 0;
};

TEST_F(ProgramEventsTest, ACommandSetChangeIsBroadcastOnceWhenTheProgramIdles) {
  auto* watcher = new CommandSetWatcher;
  Desktop->Insert(watcher);
  TView::DisableCommands({cmOK, 1000});
  TView::DisableCommand(cmYes);
  EXPECT_FALSE(TView::CommandEnabled(cmOK));
  EXPECT_FALSE(TView::CommandEnabled(cmYes));
  EXPECT_TRUE(TView::CommandEnabled(1000));  // above 255: always enabled
  RunScript();
  EXPECT_EQ(watcher->changes, 1);
  TView::EnableCommands({cmOK, cmYes});
  EXPECT_TRUE(TView::CommandEnabled(cmOK));
}

TEST_F(ProgramEventsTest, TheSelectedWindowEnablesItsCommands) {
  auto* window = new TWindow(TRect(0, 0, 20, 8), "w", 1);
  window->Flags = wfClose | wfMove;
  Desktop->Insert(window);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  delete window;
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

// A view that ends the modal run it is in when it sees F2.
class Ender : public TView {
 public:
  explicit Ender(const TRect& r) : TView(r) { Options |= ofSelectable; }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF2) {
      EndModal(4711);
      ClearEvent(event);
    }
  }
};

TEST_F(ProgramEventsTest, EndModalEndsTheRunWithItsCommand) {
  auto* dialog = new TDialog(TRect(10, 5, 50, 15), "Test");
  dialog->Insert(new Ender(TRect(2, 2, 10, 3)));
  host_.QueueKey(kbF3);  // ignored
  host_.QueueKey(kbF2);
  EXPECT_EQ(Desktop->ExecView(dialog), 4711);
  EXPECT_EQ(dialog->Owner, nullptr);  // taken out again after the run
  EXPECT_EQ(dialog->State & sfModal, 0);
  delete dialog;
}

TEST_F(ProgramEventsTest, EscAndCloseEndAModalDialogAsCancelled) {
  host_.QueueKey(kbEsc);
  EXPECT_EQ(app_->ExecuteDialog(new TDialog(TRect(10, 5, 50, 15), "Esc"), nullptr), cmCancel);
  // cmClose on a modal window becomes cmCancel; a click on the close icon gives cmClose.
  host_.QueueClick(13, 5);
  EXPECT_EQ(app_->ExecuteDialog(new TDialog(TRect(10, 5, 50, 15), "Close"), nullptr), cmCancel);
}

// A view with a two-byte data record.
class Field : public TView {
 public:
  explicit Field(const TRect& r) : TView(r) { Options |= ofSelectable; }
  uint16_t DataSize() override { return 2; }
  void GetData(void* rec) override { std::memcpy(rec, &value, 2); }
  void SetData(void* rec) override { std::memcpy(&value, rec, 2); }
  uint16_t value = 0;
};

// A dialog whose fields add one to their values when OK is given with Enter.
class AddOneDialog : public TDialog {
 public:
  AddOneDialog() : TDialog(TRect(10, 5, 50, 15), "Data") {
    Insert(first = new Field(TRect(2, 2, 10, 3)));
    Insert(second = new Field(TRect(2, 4, 10, 5)));
  }
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmDefault) {
      ++first->value;
      ++second->value;
      EndModal(cmOK);
      ClearEvent(event);
    }
    TDialog::HandleEvent(event);
  }
  Field* first;
  Field* second;
};

TEST_F(ProgramEventsTest, ExecuteDialogLoadsAndReadsTheRecordUnlessCancelled) {
  uint16_t record[2] = {10, 20};
  host_.QueueKey(kbEnter);
  EXPECT_EQ(app_->ExecuteDialog(new AddOneDialog, record), cmOK);
  EXPECT_EQ(record[0], 11);  // the first inserted view owns the first bytes
  EXPECT_EQ(record[1], 21);
  host_.QueueKey(kbEsc);
  EXPECT_EQ(app_->ExecuteDialog(new AddOneDialog, record), cmCancel);
  EXPECT_EQ(record[0], 11);
}

class InvalidDialog : public TDialog {
 public:
  InvalidDialog() : TDialog(TRect(0, 0, 20, 6), "") {}
  bool Valid(uint16_t command) override { return command != cmValid && TDialog::Valid(command); }
};

class CountingApp : public WholeScreenApp {
 public:
  void OutOfMemory() override { ++out_of_memory; }
  int out_of_memory = 0;
};

TEST_F(ProgramEventsTest, ValidViewRefusesInvalidViewsAndLowMemory) {
  app_.reset();
  CountingApp app;
  EXPECT_EQ(app.ExecuteDialog(new InvalidDialog, nullptr), cmCancel);
  EXPECT_EQ(app.out_of_memory, 0);
  const std::size_t limit = HeapLimit();
  SetHeapLimit(MemoryInUse());  // the safety pool is gone
  EXPECT_EQ(app.InsertWindow(new TWindow(TRect(0, 0, 20, 6), "w", 1)), nullptr);
  EXPECT_EQ(app.out_of_memory, 1);
  SetHeapLimit(limit);
}

}  // namespace
