// A long session of random input over random files: keys with and without modifiers, mouse
// moves, clicks, double clicks, drags and the wheel, changes of the screen's size up to the
// tallest screen the machine gives, and bytes as a terminal sends them (malformed control
// sequences, strings left open, mouse reports past the screen's edges) through the terminal
// host's decoder. After every step the program still runs and the viewer window is sound; at
// the end Esc ends it.
// A step that ends the program (Alt-X, Exit, the close icon) ends one run, and the session goes
// on in a new run of the program. VIEWER_RANDOM_EVENTS sets how many steps, VIEWER_RANDOM_SEED
// the seed; a failure names both, so that it can be run again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "host/terminal/input_decoder.h"
#include "host/terminal/machine_input.h"
#include "machine/bios/video_bios.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/tevent.h"
#include "viewer/line_indicator.h"
#include "viewer/viewer_fixture.h"

namespace {

constexpr long kDefaultEvents = 20000;
constexpr unsigned kDefaultSeed = 20261224;
// How many Esc presses may be needed to leave dialogs and menus and then end the program.
constexpr int kEscapesToEnd = 8;

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// Keys with Ctrl, as the keyboard gives them: scan code and control character.
constexpr uint16_t kCtrlQ = 0x1011;
constexpr uint16_t kCtrlR = 0x1312;
constexpr uint16_t kCtrlC = 0x2E03;
constexpr uint16_t kCtrlL = 0x260C;

// The keys a step presses: the viewer's and its dialogs' own keys among others.
constexpr uint16_t kKeys[] = {
    kbUp,       kbDown,     kbLeft,     kbRight,   kbPgUp,     kbPgDn,      kbHome,     kbEnd,
    kbCtrlPgUp, kbCtrlPgDn, kbCtrlHome, kbCtrlEnd, kbCtrlLeft, kbCtrlRight, kbTab,      kbShiftTab,
    kbEnter,    kbEsc,      kbBack,     kbDel,     kbIns,      kbF1,        kbF3,       kbF5,
    kbF10,      kbCtrlF5,   kbShiftF3,  kbAltF3,   kbAltF,     kbAltS,      kbAltA,     kbAltX,
    kbAltSpace, kbAltO,     kbAltC,     kbAltG,    kbAlt1,     kbCtrlEnter, kbShiftIns, kbCtrlIns,
    kbShiftDel, kCtrlQ,     kCtrlR,     kCtrlC,    kCtrlL,     'a',         'f',        'g',
    'x',        'o',        ' ',        '1',       '9',        '*',         '.'};

// The session's files, which WriteRandomFiles writes.
constexpr const char* kFiles[] = {"lines.txt", "binary.bin", "ends.txt", "empty.txt", "wide.txt"};

class RandomSessionTest : public ViewerTest {
 protected:
  RandomSessionTest()
      : events_(FromEnvironment("VIEWER_RANDOM_EVENTS", kDefaultEvents)),
        seed_(static_cast<unsigned>(FromEnvironment("VIEWER_RANDOM_SEED", kDefaultSeed))),
        random_(seed_) {}

  // Files of every shape the loader meets: many lines, long lines, bytes of every value, line
  // ends of every kind, nothing at all.
  void WriteRandomFiles() {
    std::string lines;
    for (int i = 0; i < 6000; ++i)
      lines += std::string(static_cast<size_t>(Below(300)), 'w') + "\r\n";
    WriteFile("lines.txt", lines);
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(Below(256));
    WriteFile("binary.bin", bytes);
    std::string ends;
    for (int i = 0; i < 500; ++i)
      ends += std::array<const char*, 4>{"\r", "\n", "\r\n", "text"}[Below(4)];
    WriteFile("ends.txt", ends);
    WriteFile("empty.txt", "");
    WriteFile("wide.txt", std::string(1000, 'x') + "\r\nshort\r\n");
  }

  // A cell of the screen, half of the time on a part of the viewer window a user aims at: its
  // top edge, its bottom right corner, its scroll bars.
  TPoint RandomCell() const {
    TPoint cell{Below(ScreenWidth), Below(ScreenHeight)};
    const TViewerWindow* window = Viewer();
    if (window == nullptr || Below(2) == 0) return cell;
    const TRect b = window->GetBounds();
    switch (Below(4)) {
      case 0:
        return {b.A.x + Below(std::max(1, b.B.x - b.A.x)), b.A.y};
      case 1:
        return {b.B.x - 1, b.B.y - 1};
      case 2:
        return {b.B.x - 1, b.A.y + Below(std::max(1, b.B.y - b.A.y))};
      default:
        return {b.A.x + Below(std::max(1, b.B.x - b.A.x)), b.B.y - 1};
    }
  }
  int Below(int bound) const { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  // The file dialog could lead anywhere on the host, to files that are not the session's own (a
  // named pipe that keeps the program waiting, a file that changes from one run to the next):
  // there a step names one of the session's files, or one that is missing, or cancels.
  static bool FileDialogUp() {
    const auto* dialog = dynamic_cast<const TWindow*>(Desktop->Current);
    return dialog != nullptr && dialog->Title == "View a file";
  }
  void QueueFileDialogStep() {
    if (Below(3) == 0) {
      host_.QueueKey(kbEsc);
      return;
    }
    const int choice = Below(static_cast<int>(std::size(kFiles)) + 1);
    host_.QueueText(choice < static_cast<int>(std::size(kFiles)) ? PathOf(kFiles[choice])
                                                                 : PathOf("missing.txt"));
    host_.QueueKey(kbEnter);
  }

  void QueueRandomStep() {
    if (FileDialogUp()) {
      QueueFileDialogStep();
      return;
    }
    const TPoint cell = RandomCell();
    switch (Below(13)) {
      case 0:
      case 1:
      case 2:
      case 3:
        QueueKeys({kKeys[Below(static_cast<int>(std::size(kKeys)))]});
        break;
      case 4:
        host_.QueueMouseMove(cell.x, cell.y);
        break;
      case 5:
        host_.QueueClick(cell.x, cell.y);
        break;
      case 6:
        host_.QueueDoubleClick(cell.x, cell.y);
        break;
      case 7:
        QueueDrag(cell);
        break;
      case 8:
        host_.QueueWheel(cell.x, cell.y, Below(7) - 3);
        break;
      case 9:
        QueueResize();
        break;
      case 10:
        host_.QueueWait(std::chrono::milliseconds(Below(600)));
        break;
      case 11:
        QueueTerminalBytes(cell);
        break;
      default:
        host_.QueueText(std::string(1, static_cast<char>('a' + Below(26))));
        break;
    }
  }

  // Bytes a terminal may send that the decoder must not turn into stray keys or lose a release
  // of: a control sequence with a parameter byte after its intermediate bytes, Alt with ], P or
  // _ and a character that opens a string (the string stays open until the input falls
  // silent), and the release of a press reported past the screen's top, left, bottom or right
  // edge.
  void QueueTerminalBytes(TPoint cell) {
    switch (Below(3)) {
      case 0:
        QueueDecoded("\x1b[" + std::string(1, "?1 "[Below(3)]) + "$" + std::to_string(Below(10)) +
                     "~uqcA"[Below(5)]);
        break;
      case 1:
        QueueDecoded(std::string("\x1b") + "]P_"[Below(3)] + std::to_string(Below(10)) +
                     static_cast<char>('a' + Below(26)));
        break;
      default:
        QueueEdgeRelease(cell);
        break;
    }
  }
  void QueueDecoded(const std::string& bytes) {
    host_.QueueAction([this, bytes] {
      for (const host::InputEvent& event : decoder_.Decode(bytes, host_.Now())) {
        terminal_input_.Queue(event);
      }
      terminal_input_.DeliverQueued();
    });
  }
  // The press is scripted, so that the script goes on while the program tracks the mouse; the
  // release comes from the terminal, and must let go of the button by itself.
  void QueueEdgeRelease(TPoint cell) {
    const int column = Below(2) == 0 ? ScreenWidth + 5 : 0;
    const int row = Below(2) == 0 ? ScreenHeight + 5 : 0;
    host_.QueueMouseDown(cell.x, cell.y);
    QueueDecoded("\x1b[<0;" + std::to_string(column) + ";" + std::to_string(row) + "m");
    host_.QueueAction([] {
      pc::Registers regs;
      regs.ax = 0x0003;
      pc::Intr(0x33, regs);
      EXPECT_EQ(regs.bx, 0) << "a button stays down after its release past the screen's edge";
    });
    host_.QueueMouseUp(std::min(column, ScreenWidth - 1), std::min(row, ScreenHeight - 1));
  }

  // An open string the terminal's bytes left once the input fell silent, and the events decoded
  // and not yet taken.
  void DeliverTerminalInput() {
    const auto due = decoder_.timeout_due();
    if (due && host_.Now() >= *due) {
      for (const host::InputEvent& event : decoder_.TimeOut()) terminal_input_.Queue(event);
    }
    terminal_input_.DeliverQueued();
  }

  // Most sizes are those of common terminals; one in four is a tall one, up to the tallest
  // screen the machine gives at that width and past it, which the machine cuts to its tallest.
  void QueueResize() {
    const int columns = 20 + Below(113);
    const int tallest = pc::VideoBios::MaxRows(columns);
    const int rows = Below(4) == 0 ? 61 + Below(tallest - 52) : 6 + Below(55);
    host_.QueueResize(columns, rows);
    window_follows_screen_ = Viewer() != nullptr;
    size_before_resize_ = Desktop->Size;
  }

  void QueueDrag(TPoint from) {
    host_.QueueMouseDown(from.x, from.y);
    for (int moves = Below(5); moves >= 0; --moves) {
      host_.QueueMouseMove(Below(ScreenWidth), Below(ScreenHeight));
      host_.QueueWait(std::chrono::milliseconds(Below(100)));
    }
    const TPoint to = RandomCell();
    host_.QueueMouseUp(to.x, to.y);
  }

  // Once on the desktop, the window lies within the desktop wherever the desktop can hold it; the
  // scroll offsets lie within the limits the file sets; the indicator shows them; the line store
  // holds its bounds.
  void ExpectSoundWindow() const {
    // The loader's messages come up while the window is being built, before it is on the
    // desktop.
    const TViewerWindow* window = Viewer();
    if (window == nullptr) return;
    TPoint min;
    TPoint max;
    const_cast<TViewerWindow*>(window)->SizeLimits(min, max);
    const TRect bounds = window->GetBounds();
    const TRect desktop = Desktop->GetExtent();
    // A user may drag the window partly off the desktop, never above it and never wholly off;
    // the screen's change of size brings it back within.
    const std::string where = "window " + std::to_string(bounds.A.x) + "," +
                              std::to_string(bounds.A.y) + " " + std::to_string(bounds.B.x) + "," +
                              std::to_string(bounds.B.y) + " on a desktop of " +
                              std::to_string(desktop.B.x) + " by " + std::to_string(desktop.B.y);
    EXPECT_GE(bounds.A.y, 0) << where;
    EXPECT_TRUE(bounds.A.x < desktop.B.x && bounds.B.x > 0 && bounds.A.y < desktop.B.y) << where;
    const bool fits = bounds.A.x >= 0 && bounds.B.x <= desktop.B.x && bounds.B.y <= desktop.B.y;
    const bool resized = size_before_resize_ && *size_before_resize_ != Desktop->Size;
    if (resized && window_follows_screen_ && desktop.B.x >= min.x && desktop.B.y >= min.y) {
      EXPECT_TRUE(fits) << where;
    }
    const TViewerInterior* interior = window->Interior;
    for (int axis = 0; axis < 2; ++axis) {
      const int delta = axis == 0 ? interior->Delta.x : interior->Delta.y;
      const int limit = axis == 0 ? interior->Limit.x : interior->Limit.y;
      const int size = axis == 0 ? interior->Size.x : interior->Size.y;
      EXPECT_GE(delta, 0) << "axis " << axis;
      EXPECT_LE(delta, std::max(0, limit - size)) << "axis " << axis;
    }
    if (interior->Indicator != nullptr) {
      EXPECT_EQ(interior->Indicator->Location, interior->Delta);
    }
    EXPECT_LE(interior->Lines->Count, MaxLines);
    // A load reports a file too big from its midst, the lines taken and the limits not yet.
    if (Desktop->Current == window) {
      EXPECT_EQ(interior->Limit.y, interior->Lines->Count);
    }
  }

  // One step of the session runs each time the program waits for input: a look at the window,
  // then the next random input, or once all are given, Esc until the program ends.
  void QueueNextStep() {
    host_.QueueAction([this] {
      SCOPED_TRACE("after step " + std::to_string(step_));
      ExpectSoundWindow();
      DeliverTerminalInput();
      size_before_resize_.reset();
      if (HasFailure() || step_ >= events_) {
        for (int i = 0; i < kEscapesToEnd; ++i) host_.QueueKey(kbEsc);
        return;
      }
      ++step_;
      QueueRandomStep();
      QueueNextStep();
    });
  }

  long events_;
  unsigned seed_;
  mutable std::mt19937 random_;
  long step_ = 0;
  host::InputDecoder decoder_;
  host::MachineInput terminal_input_{host_.machine().input(), host_.machine().display()};
  // The window is built for the screen it starts on and then follows it; a screen resized while
  // the window is being built (its loader's message up) is not followed.
  bool window_follows_screen_ = true;
  // The desktop's size before the step, when that step was a change of the screen's size (the
  // machine takes the text mode nearest the size asked for, which may be the mode in force).
  std::optional<TPoint> size_before_resize_;
};

TEST_F(RandomSessionTest, RandomInputNeverBreaksTheViewer) {
  SCOPED_TRACE("VIEWER_RANDOM_SEED=" + std::to_string(seed_) +
               " VIEWER_RANDOM_EVENTS=" + std::to_string(events_));
  WriteRandomFiles();
  int runs = 0;
  while (step_ < events_ && !HasFailure()) {
    // A run ended by a step leaves the rest of the session queued for the next run.
    if (host_.ScriptDone()) QueueNextStep();
    host_.machine().video_bios().FollowHostSize(80, 25);
    window_follows_screen_ = true;
    EXPECT_EQ(Run({PathOf(kFiles[runs % std::size(kFiles)])}), 0) << "at step " << step_;
    ++runs;
  }
  EXPECT_GE(runs, 1);
  RecordProperty("runs", runs);
}

}  // namespace
