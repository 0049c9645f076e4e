// Shows the look of the program's windows on the real terminal, one step after another, with
// the glyph set loaded unless the display answers as Windows in enhanced mode (then the plain
// look):
//   1. the window "Notes" on the desktop, not modal, with number 1, a zoom icon and a resize
//      corner; it stays behind the dialogs that follow, drawn inactive;
//   2. the dialog "Look": a name line with its label and history icon, check boxes, a text
//      that drags the dialog, and the buttons OK (the default) and Cancel;
//   3. a message box of each kind: warning, error, information, confirmation (Yes, No and
//      Cancel) and the untitled plain kind;
//   4. the file dialog, as the viewer opens it, on the current directory;
//   5. the desktop with "Notes" until Alt+X.
// Every dialog has the system menu (a click on its close icon, Alt+Space while modal, Alt+F10
// on "Notes") with the keyboard move and its hint window. When the program has ended and taken
// its screen down, it writes to the file named by its argument, one "name=value" line each:
//   look         how the dialog ended (ok, cancel)
//   name         its name line
//   styles       its check boxes' word
//   warning, error, information, confirm, plain
//                the command each message box ended with (ok, yes, no, cancel)
//   files        how the file dialog ended (file-open, cancel)
//   file         the file dialog's record: the chosen file's full path
//   notes        open, or closed when "Notes" was closed before the end
// The name's history list holds "Grace Hopper" from the start. The process then ends through
// the run-time's exit chain, which gives the terminal back.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "host/choice/host_for_process.h"
#include "look/glyph_button.h"
#include "look/glyph_check_boxes.h"
#include "look/glyph_dialog.h"
#include "look/glyph_file_dialog.h"
#include "look/glyph_history.h"
#include "look/glyph_message_box.h"
#include "look/wrap_text.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/commands.h"
#include "platform/controls/tinputline.h"
#include "platform/controls/tlabel.h"
#include "platform/services/history_lists.h"
#include "platform/services/platform_startup.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "runtime/runtime.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"
#include "screen/screen_exit.h"
#include "viewer/entry.h"

namespace {

constexpr uint8_t kNameHistory = 1;
constexpr uint8_t kFileHistory = 100;

#pragma pack(push, 1)
struct LookRec {
  uint8_t name[31];
  uint16_t styles;
};
#pragma pack(pop)

struct Results {
  uint16_t look = cmCancel;
  LookRec rec{};
  uint16_t warning = 0, error = 0, information = 0, confirm = 0, plain = 0;
  uint16_t files = cmCancel;
  std::string file;
  bool notes_gone = false;
};

// A paragraph that the program's wrapping text centres: it opens with the character 3.
std::string Centred(const std::string& text) {
  return '\x03' + text;
}

std::string Text(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

std::string CommandName(uint16_t command) {
  switch (command) {
    case cmOK:
      return "ok";
    case cmCancel:
      return "cancel";
    case cmYes:
      return "yes";
    case cmNo:
      return "no";
    case cmFileOpen:
      return "file-open";
    default:
      return std::to_string(command);
  }
}

// A window that is not modal, with every frame icon, that notes when it is closed.
class NotesWindow : public TGlyphDialog {
 public:
  NotesWindow(const TRect& bounds, Results& results)
      : TGlyphDialog(bounds, "Notes"), results_(results) {
    Flags |= wfGrow | wfZoom;
    Number = 1;
    TRect text = GetExtent();
    text.Grow(-2, -1);
    Insert(new TWrapText(
        text, Centred("Not modal: Alt+F10 opens my system menu.\r\r") +
                  "Drag my ~corner~ to resize me, or zoom me with the icon at the right."));
  }
  void Close() override {
    results_.notes_gone = true;
    TGlyphDialog::Close();
  }

 private:
  Results& results_;
};

TGlyphDialog* MakeLook() {
  auto* dialog = new TGlyphDialog(TRect(0, 0, 54, 15), "Look");
  dialog->Options |= ofCentered;

  auto* name = new TInputLine(TRect(12, 2, 42, 3), 30);
  dialog->Insert(name);
  dialog->Insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", name));
  dialog->Insert(new TGlyphHistory(TRect(42, 2, 45, 3), name, kNameHistory));

  auto* styles = new TGlyphCheckBoxes(TRect(3, 5, 22, 8),
                                      NewSItem("~B~old", NewSItem("~I~talic", NewSItem("~W~ide"))));
  dialog->Insert(styles);
  dialog->Insert(new TLabel(TRect(2, 4, 11, 5), "~S~tyles", styles));

  dialog->Insert(new TWrapText(TRect(25, 5, 52, 9),
                               Centred("The arrows move the focus between the buttons.\r") +
                                   Centred("~Drag~ this text to move the dialog.")));
  dialog->Insert(new TGlyphButton(TRect(14, 11, 24, 13), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TGlyphButton(TRect(28, 11, 38, 13), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

void ShowMessages(Results& results) {
  results.warning =
      GlyphMessageBox(Centred("The warning colours."), nullptr, 0, mfWarning | mfOKButton);
  results.error =
      GlyphMessageBox(Centred("An error, in the same colours."), nullptr, 0, mfError | mfOKButton);
  const TFormatParam lines{.Number = 5000};
  results.information = GlyphMessageBox(Centred("At most %d lines are shown."), &lines, 1,
                                        mfInformation | mfOKButton);
  results.confirm = GlyphMessageBox(Centred("Carry on with the ~demo~?"), nullptr, 0,
                                    mfConfirmation | mfYesNoCancel);
  results.plain = GlyphMessageBox(Centred("A plain message: no title, no close icon."), nullptr, 0,
                                  mfPlain | mfOKButton);
}

// The desktop with "Notes" until Alt+X.
class LookDemoApp : public TGlyphApplication {
 public:
  void HandleEvent(TEvent& event) override {
    TGlyphApplication::HandleEvent(event);
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbAltX) {
      EndModal(cmQuit);
      ClearEvent(event);
    }
  }
};

void RunDemo(LookDemoApp& application, Results& results) {
  Desktop->Insert(new NotesWindow(TRect(2, 1, 40, 11), results));
  HistoryAdd(kNameHistory, "Grace Hopper");
  results.look = application.ExecuteDialog(MakeLook(), &results.rec);
  ShowMessages(results);
  uint8_t name[FileNameLength + 1] = {3, '*', '.', '*'};
  results.files = application.ExecuteDialog(
      new TGlyphFileDialog("*.*", "View a file", "File ~n~ame", fdOkButton, kFileHistory), name);
  results.file = Text(name);
  application.Run();
}

bool WriteResults(const char* path, const Results& results) {
  std::ofstream out(path);
  out << "look=" << CommandName(results.look) << '\n'
      << "name=" << Text(results.rec.name) << '\n'
      << "styles=" << results.rec.styles << '\n'
      << "warning=" << CommandName(results.warning) << '\n'
      << "error=" << CommandName(results.error) << '\n'
      << "information=" << CommandName(results.information) << '\n'
      << "confirm=" << CommandName(results.confirm) << '\n'
      << "plain=" << CommandName(results.plain) << '\n'
      << "files=" << CommandName(results.files) << '\n'
      << "file=" << results.file << '\n'
      << "notes=" << (results.notes_gone ? "closed" : "open") << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: look-demo RESULT-FILE\n", stderr);
    return 2;
  }
  pc::InstallProcessEndHandlers();
  auto host = host::MakeHostForProcess();
  pc::Machine machine(*host);
  host->Attach(machine.input(), machine.display());
  InitPlatform();
  InitScreenUnit();
  GlyphsLoaded = !InWindowsEnhancedMode();
  Results results;
  {
    LookDemoApp application;
    RunDemo(application, results);
  }
  pc::Halt(WriteResults(argv[1], results) ? 0 : 1);
}
