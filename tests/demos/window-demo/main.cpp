// Opens one window, "Demo", on the desktop at (10,3)-(50,15) with every window flag, and runs
// the program until Esc or Alt+X. The desktop is the program's standard one, which leaves the
// top and bottom rows to a menu bar and a status line; this program has neither. The window's own
// commands come from keys the program gives them:
//   Ctrl+F5  cmResize: the window's keyboard move (arrows) and resize (Shift+arrows), ended by
//            Enter, or by Esc which puts it back
//   F5       cmZoom: zoom to fill the desktop, and back
//   F2       a modal dialog, "Question", with an OK button (the default), run by ExecuteDialog
// The frame's mouse handling (title line, resize corner, close and zoom icons) works as well.
// When the program has ended and taken its screen down, it writes to the file named by its
// argument, one "name=value" line each:
//   window   open, or closed when the window was closed before the end
//   bounds   the window's last bounds in the desktop: left top right bottom
//   dialogs  how each dialog ended (ok, cancel), in order; "none" when none ran
// The process then ends through the run-time's exit chain, which gives the terminal back.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "host/choice/host_for_process.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/commands.h"
#include "platform/controls/tbutton.h"
#include "platform/controls/tstatictext.h"
#include "platform/dialogs/tdialog.h"
#include "platform/views/program_globals.h"
#include "platform/views/tapplication.h"
#include "platform/views/tdesktop.h"
#include "platform/views/twindow.h"
#include "runtime/runtime.h"

namespace {

struct Results {
  bool window_gone = false;
  TRect bounds;
  std::string dialogs;
};

// A window that leaves its last bounds behind when it goes.
class DemoWindow : public TWindow {
 public:
  DemoWindow(const TRect& bounds, Results& results)
      : TWindow(bounds, "Demo", wnNoNumber), results_(results) {
    Flags = wfMove | wfGrow | wfClose | wfZoom;
  }
  ~DemoWindow() override {
    results_.bounds = GetBounds();
    results_.window_gone = true;
  }

 private:
  Results& results_;
};

std::string CommandName(uint16_t command) {
  switch (command) {
    case cmOK:
      return "ok";
    case cmCancel:
      return "cancel";
    default:
      return std::to_string(command);
  }
}

TDialog* MakeQuestion() {
  auto* dialog = new TDialog(TRect(20, 8, 60, 16), "Question");
  dialog->Insert(new TStaticText(TRect(3, 2, 37, 3), "Carry on with the demo?"));
  dialog->Insert(new TButton(TRect(15, 4, 25, 6), "O~K~", cmOK, bfDefault));
  dialog->SelectNext(false);
  return dialog;
}

class DemoApp : public TApplication {
 public:
  explicit DemoApp(Results& results) : results_(results) {
    InsertWindow(new DemoWindow(TRect(10, 3, 50, 15), results));
  }

  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.What != evKeyDown) return;
    switch (event.KeyDown.KeyCode) {
      case kbCtrlF5:
        Post(cmResize);
        break;
      case kbF5:
        Post(cmZoom);
        break;
      case kbF2:
        ClearEvent(event);
        if (!results_.dialogs.empty()) results_.dialogs += ' ';
        results_.dialogs += CommandName(ExecuteDialog(MakeQuestion(), nullptr));
        return;
      case kbEsc:
      case kbAltX:
        Post(cmQuit);
        break;
      default:
        return;
    }
    ClearEvent(event);
  }

 private:
  void Post(uint16_t command) {
    TEvent event;
    event.What = evCommand;
    event.Message.Command = command;
    event.Message.InfoPtr = nullptr;
    PutEvent(event);
  }

  Results& results_;
};

bool WriteResults(const char* path, const Results& results, bool window_closed) {
  std::ofstream out(path);
  const TRect& r = results.bounds;
  out << "window=" << (window_closed ? "closed" : "open") << '\n'
      << "bounds=" << r.A.x << ' ' << r.A.y << ' ' << r.B.x << ' ' << r.B.y << '\n'
      << "dialogs=" << (results.dialogs.empty() ? "none" : results.dialogs) << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window-demo RESULT-FILE\n", stderr);
    return 2;
  }
  pc::InstallProcessEndHandlers();
  auto host = host::MakeHostForProcess();
  pc::Machine machine(*host);
  host->Attach(machine.input(), machine.display());
  Results results;
  bool window_closed = false;
  {
    DemoApp application(results);
    application.Run();
    // The window, if still open, goes with the desktop; whether it went before is known here.
    window_closed = results.window_gone;
  }
  pc::Halt(WriteResults(argv[1], results, window_closed) ? 0 : 1);
}
