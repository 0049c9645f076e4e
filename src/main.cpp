#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/choice/host_for_process.h"
#include "host/invocation/host_switches.h"
#include "host/invocation/piped_text.h"
#include "host/invocation/unreadable_file.h"
#include "host/invocation/utf8_reading_choice.h"
#include "machine/dos/host_names.h"
#include "machine/dos/utf8_text_setting.h"
#include "machine/machine.h"
#include "runtime/runtime.h"
#include "viewer/entry.h"

namespace {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

// A file the program will fail to open is named on standard error in the host's words, beside
// the run-time error report the program ends with.
void ReportUnreadableFile(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2 || arguments[1].empty() || IsUsageSwitch(arguments[1])) return;
  if (const std::optional<std::string> line = host::UnreadableFileLine(arguments[1])) {
    WriteAll(STDERR_FILENO, *line);
  }
}

}  // namespace

// The process: the host that shows the PC, the PC, then the program on it. The host answers
// its own switches before anything is made. The process ends through the run-time's exit
// chain, so that every exit procedure runs while the machine still stands, the terminal's
// give-back among them. Text piped in is given to the program as a file, its keys then coming
// from the controlling terminal. The program gets its command line as DOS hands it over, in
// the machine's code page, so a file name such as café.txt reads as such in the window's
// title.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  if (argc > 1) {
    if (const std::optional<std::string_view> answer = host::HostSwitchAnswer(arguments[1])) {
      WriteAll(STDOUT_FILENO, *answer);
      return 0;
    }
  }
  pc::InstallProcessEndHandlers();
  const bool piped_text = host::ShowsPipedText(argc);
  const int input_fd = piped_text ? host::OpenControllingTerminal() : STDIN_FILENO;
  if (piped_text && input_fd >= 0) arguments.emplace_back(host::kStandardInputName);
  ReportUnreadableFile(arguments);
  pc::SetUtf8TextReading(host::AsksForUtf8Text(std::getenv(host::kUtf8TextVariable)));

  auto host = host::MakeHostForProcess(input_fd);
  pc::Machine machine(*host);
  host->Attach(machine.input(), machine.display());
  std::vector<char*> dos_argv;
  for (std::string& argument : arguments) {
    argument = pc::DosNameOfHostName(argument);
    dos_argv.push_back(argument.data());
  }
  dos_argv.push_back(nullptr);
  pc::Halt(ViewerMain(static_cast<int>(arguments.size()), dos_argv.data()));
}
