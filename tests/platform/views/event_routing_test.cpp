// How a group hands events to its subviews: focused events in three phases, mouse events to
// the frontmost view under the mouse, broadcasts to all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/tdialog.h"
#include "platform/views/tgroup.h"
#include "platform/views/tview.h"

namespace {

// A view that notes each event it sees and, when told, takes it.
class Listener : public TView {
 public:
  Listener(const TRect& r, std::string name, std::vector<std::string>& log)
      : TView(r), name_(std::move(name)), log_(log) {
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.What == evNothing) return;
    log_.push_back(name_);
    if (takes) ClearEvent(event);
  }
  bool takes = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

struct Routing {
  std::vector<std::string> log;
  TGroup group{TRect(0, 0, 40, 10)};
  Listener* pre = new Listener(TRect(0, 0, 10, 5), "pre", log);
  Listener* post = new Listener(TRect(20, 0, 30, 5), "post", log);
  Listener* focused = new Listener(TRect(5, 2, 25, 8), "focused", log);
  Routing() {
    pre->Options |= ofPreProcess;
    post->Options |= ofPostProcess;
    focused->Options |= ofSelectable;
    group.SetState(sfSelected, true);  // as a group in use is: a click is not its first
    group.Insert(pre);
    group.Insert(post);
    group.Insert(focused);  // frontmost, and the only selectable view: current
  }
  std::vector<std::string> Send(TEvent event) {
    log.clear();
    group.HandleEvent(event);
    return log;
  }
};

TEvent Key(uint16_t code) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyDown.KeyCode = code;
  return e;
}

TEvent MouseDownAt(int x, int y) {
  TEvent e;
  e.What = evMouseDown;
  e.Mouse.Buttons = mbLeftButton;
  e.Mouse.Where = {x, y};
  return e;
}

using Names = std::vector<std::string>;

TEST(EventRoutingTest, FocusedEventsGoPreProcessThenCurrentThenPostProcess) {
  Routing r;
  ASSERT_EQ(r.group.Current, r.focused);
  EXPECT_EQ(r.Send(Key(kbEnter)), (Names{"pre", "focused", "post"}));
  r.pre->takes = true;
  EXPECT_EQ(r.Send(Key(kbEnter)), (Names{"pre"}));
  r.pre->takes = false;
  r.focused->takes = true;
  EXPECT_EQ(r.Send(Key(kbEnter)), (Names{"pre", "focused"}));
}

TEST(EventRoutingTest, ADisabledViewGetsNoFocusedOrMouseEvents) {
  Routing r;
  r.focused->State |= sfDisabled;
  EXPECT_EQ(r.Send(Key(kbEnter)), (Names{"pre", "post"}));
  EXPECT_EQ(r.Send(MouseDownAt(6, 3)), Names{});
}

TEST(EventRoutingTest, MouseEventsGoToTheFrontmostViewUnderTheMouse) {
  Routing r;
  EXPECT_EQ(r.Send(MouseDownAt(6, 3)), (Names{"focused"}));  // over pre, but focused is in front
  EXPECT_EQ(r.Send(MouseDownAt(1, 1)), (Names{"pre"}));
  EXPECT_EQ(r.Send(MouseDownAt(35, 1)), Names{});
  r.focused->Hide();
  EXPECT_EQ(r.Send(MouseDownAt(6, 3)), (Names{"pre"}));  // hidden views are not under the mouse
}

TEST(EventRoutingTest, BroadcastsReachEveryViewUntilOneTakesThem) {
  Routing r;
  TEvent b;
  b.What = evBroadcast;
  b.Message.Command = cmCommandSetChanged;
  EXPECT_EQ(r.Send(b), (Names{"focused", "post", "pre"}));  // front to back
  r.post->takes = true;
  EXPECT_EQ(r.Send(b), (Names{"focused", "post"}));
}

TEST(EventRoutingTest, MessageGivesTheReceiversInfoWhenItTookTheEvent) {
  Routing r;
  r.focused->takes = true;
  EXPECT_EQ(Message(&r.group, evBroadcast, cmCommandSetChanged, nullptr), r.focused);
  r.focused->takes = false;
  EXPECT_EQ(Message(&r.group, evBroadcast, cmCommandSetChanged, nullptr), nullptr);
}

TEST(FocusOrderTest, TabAndShiftTabGoThroughTheControlsInTheOrderTheyWereInserted) {
  TDialog dialog(TRect(0, 0, 40, 12), "Order");
  TView* controls[3];
  for (int i = 0; i < 3; ++i) {
    controls[i] = new TView(TRect(2, 2 + i, 20, 3 + i));
    controls[i]->Options |= ofSelectable;
    dialog.Insert(controls[i]);
  }
  auto* disabled = new TView(TRect(2, 6, 20, 7));
  disabled->Options |= ofSelectable;
  dialog.InsertBefore(disabled, controls[1]);  // between the second and the third
  disabled->SetState(sfDisabled, true);
  dialog.SelectNext(false);  // as a dialog is made ready: the first control
  EXPECT_EQ(dialog.Current, controls[0]);
  const struct {
    uint16_t key;
    TView* then;
  } steps[] = {{kbTab, controls[1]},
               {kbTab, controls[2]},
               {kbTab, controls[0]},
               {kbShiftTab, controls[2]},
               {kbShiftTab, controls[1]}};
  for (const auto& step : steps) {
    TEvent e = Key(step.key);
    dialog.HandleEvent(e);
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(dialog.Current, step.then);
  }
}

}  // namespace

namespace {

// A disabled view is never made the current one when the group picks a new current view.
TEST(FocusOrderTest, TheGroupNeverPicksADisabledViewAsCurrent) {
  TGroup group(TRect(0, 0, 20, 5));
  auto* disabled = new TView(TRect(0, 0, 5, 1));
  auto* enabled = new TView(TRect(0, 1, 5, 2));
  for (TView* v : {disabled, enabled}) {
    v->Options |= ofSelectable;
    group.Insert(v);
  }
  disabled->SetState(sfDisabled, true);
  enabled->Hide();  // the group looks for another current view
  EXPECT_NE(group.Current, disabled);
  enabled->Show();
  EXPECT_EQ(group.Current, enabled);
}

}  // namespace
