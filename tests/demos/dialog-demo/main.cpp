// Runs one dialog with every kind of control (an input line with its label and history icon,
// a range-validated input line, check boxes, radio buttons, a list box with its scroll bar,
// static text, OK and Cancel), then the file dialog on the directory named by the first
// argument, and writes what their data records held afterwards to the file named by the
// second argument, one "name=value" line each (with --file-dialog before the arguments, only
// the file dialog runs, and only its lines are written):
//   form       how the dialog ended (ok, cancel)
//   name       the first input line
//   number     the range-validated input line
//   styles     the check boxes' word
//   align      the radio buttons' word
//   colour     the list box's focused item and its text
//   files      how the file dialog ended (file-open, ok, cancel)
//   file       the file dialog's record: the chosen file's full path, as the machine holds it
//   text       the chosen file's first line, read through the machine's DOS; empty when the
//              dialog was cancelled or the file does not exist
// The name's history list holds one entry, "Grace Hopper", from the start. The file is written
// after the program has taken its screen down; the process then ends through the run-time's
// exit chain, which gives the terminal back.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "host/choice/host_for_process.h"
#include "machine/dos/host_names.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/base/commands.h"
#include "platform/base/tcollection.h"
#include "platform/controls/tbutton.h"
#include "platform/controls/tcheckboxes.h"
#include "platform/controls/thistory.h"
#include "platform/controls/tinputline.h"
#include "platform/controls/tlabel.h"
#include "platform/controls/tlistbox.h"
#include "platform/controls/tradiobuttons.h"
#include "platform/controls/tstatictext.h"
#include "platform/dialogs/tdialog.h"
#include "platform/dialogs/tfiledialog.h"
#include "platform/dialogs/trangevalidator.h"
#include "platform/services/history_lists.h"
#include "platform/views/tapplication.h"
#include "platform/views/tscrollbar.h"
#include "runtime/runtime.h"
#include "runtime/text_file.h"

namespace {

constexpr uint8_t kNameHistory = 1;
constexpr uint8_t kFileHistory = 2;

// The list box's items, in the order its sorted collection keeps them.
constexpr const char* kColours[] = {"Blue", "Cyan", "Green", "Magenta", "Red", "White", "Yellow"};
constexpr int kColourCount = static_cast<int>(sizeof kColours / sizeof kColours[0]);

#pragma pack(push, 1)
struct FormRec {
  uint8_t name[31];
  uint8_t number[6];
  uint16_t styles;
  uint16_t align;
  TListBoxRec colour;
};
#pragma pack(pop)

std::string Text(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

std::string CommandName(uint16_t command) {
  switch (command) {
    case cmOK:
      return "ok";
    case cmCancel:
      return "cancel";
    case cmFileOpen:
      return "file-open";
    default:
      return std::to_string(command);
  }
}

TDialog* MakeForm() {
  auto* dialog = new TDialog(TRect(0, 0, 62, 19), "Form");
  dialog->Options |= ofCentered;

  auto* name = new TInputLine(TRect(15, 2, 45, 3), 30);
  dialog->Insert(name);
  dialog->Insert(new TLabel(TRect(2, 2, 14, 3), "~N~ame", name));
  dialog->Insert(new THistory(TRect(45, 2, 48, 3), name, kNameHistory));

  auto* number = new TInputLine(TRect(15, 4, 25, 5), 5, new TRangeValidator(0, 999));
  dialog->Insert(number);
  dialog->Insert(new TLabel(TRect(2, 4, 14, 5), "N~u~mber", number));
  dialog->Insert(new TStaticText(TRect(27, 4, 58, 5), "from 0 to 999"));

  auto* styles = new TCheckBoxes(TRect(3, 7, 25, 10),
                                 NewSItem("~B~old", NewSItem("~I~talic", NewSItem("~W~ide"))));
  dialog->Insert(styles);
  dialog->Insert(new TLabel(TRect(2, 6, 14, 7), "~S~tyles", styles));

  auto* align = new TRadioButtons(TRect(30, 7, 50, 10),
                                  NewSItem("~L~eft", NewSItem("~C~entre", NewSItem("~R~ight"))));
  dialog->Insert(align);
  dialog->Insert(new TLabel(TRect(29, 6, 41, 7), "~A~lign", align));

  auto* bar = new TScrollBar(TRect(25, 12, 26, 16));
  dialog->Insert(bar);
  auto* colour = new TListBox(TRect(3, 12, 25, 16), 1, bar);
  dialog->Insert(colour);
  dialog->Insert(new TLabel(TRect(2, 11, 14, 12), "C~o~lour", colour));

  dialog->Insert(new TStaticText(TRect(30, 11, 58, 14), "Fill in the form\rand press OK."));
  dialog->Insert(new TButton(TRect(30, 15, 40, 17), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(43, 15, 53, 17), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

TCollection* Colours() {
  auto* list = new TStringCollection(kColourCount, 4);
  for (const char* colour : kColours) list->Insert(NewStr(colour));
  return list;
}

enum class Dialogs { kFormAndFiles, kFilesOnly };

struct Results {
  uint16_t form = cmCancel;
  FormRec rec{};
  uint16_t files = cmCancel;
  std::string file;
  std::string text;
};

// The first line of the file at the DOS path `path`, if there is such a file.
std::string FirstLine(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(pc::HostPathOfDosPath(path), error)) return "";
  pc::TextFile file;
  file.Open(path);
  std::string line = file.ReadLine(255);
  file.Close();
  return line;
}

Results RunDialogs(TProgram& program, Dialogs dialogs) {
  Results results;
  if (dialogs == Dialogs::kFormAndFiles) {
    HistoryAdd(kNameHistory, "Grace Hopper");
    results.rec.colour.Items = Colours();
    results.form = program.ExecuteDialog(MakeForm(), &results.rec);
    // The list box owned its list; it went with the dialog, and only the selection is left.
    results.rec.colour.Items = nullptr;
  }

  uint8_t name[FileNameLength + 1] = {3, '*', '.', '*'};
  results.files = program.ExecuteDialog(
      new TFileDialog("*.*", "Open a file", "~N~ame", fdOkButton, kFileHistory), name);
  results.file = Text(name);
  if (results.files != cmCancel) results.text = FirstLine(results.file);
  return results;
}

bool WriteResults(const char* path, const Results& results, Dialogs dialogs) {
  std::ofstream out(path);
  const int selection = results.rec.colour.Selection;
  if (dialogs == Dialogs::kFormAndFiles) {
    out << "form=" << CommandName(results.form) << '\n'
        << "name=" << Text(results.rec.name) << '\n'
        << "number=" << Text(results.rec.number) << '\n'
        << "styles=" << results.rec.styles << '\n'
        << "align=" << results.rec.align << '\n'
        << "colour=" << selection << ' ' << (selection < kColourCount ? kColours[selection] : "")
        << '\n';
  }
  out << "files=" << CommandName(results.files) << '\n'
      << "file=" << results.file << '\n'
      << "text=" << results.text << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Dialogs dialogs = Dialogs::kFormAndFiles;
  if (argc == 4 && std::string_view(argv[1]) == "--file-dialog") {
    dialogs = Dialogs::kFilesOnly;
    --argc;
    ++argv;
  }
  if (argc != 3) {
    std::fputs("usage: dialog-demo [--file-dialog] DIRECTORY RESULT-FILE\n", stderr);
    return 2;
  }
  std::error_code error;
  std::filesystem::current_path(argv[1], error);
  if (error) {
    std::fprintf(stderr, "dialog-demo: %s: %s\n", argv[1], error.message().c_str());
    return 2;
  }
  pc::InstallProcessEndHandlers();
  auto host = host::MakeHostForProcess();
  pc::Machine machine(*host);
  host->Attach(machine.input(), machine.display());
  Results results;
  {
    TApplication application;
    results = RunDialogs(application, dialogs);
  }
  pc::Halt(WriteResults(argv[2], results, dialogs) ? 0 : 1);
}
