/*
 * Judges by descriptor type whether standard input holds the text to show, and opens the terminal
 * separately for the keys.
 */
#include "host/invocation/piped_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

bool ShowsPipedText(int argument_count) {
  struct stat status {};
  // A failing fstat, as on a closed standard input, gives false.
  return argument_count == 1 && fstat(STDIN_FILENO, &status) == 0 &&
         (S_ISFIFO(status.st_mode) || S_ISREG(status.st_mode)) && isatty(STDOUT_FILENO);
}

int OpenControllingTerminal() {
  return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
}

}  // namespace host
