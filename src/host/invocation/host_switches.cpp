/*
 * Matches the first argument whole and case-sensitively against two fixed spellings and hands back
 * the text to print, or nullopt when the argument is left to the program. The returned views point
 * at string literals, so they stay valid for the life of the process.
 */
#include "host/invocation/host_switches.h"

namespace host {

namespace {

constexpr std::string_view kHelpText =
    "Usage: viewer [FILE]\n"
    "       COMMAND | viewer\n"
    "Shows FILE, or the text piped in, in a full-screen window in the terminal;\n"
    "with neither, the file dialog opens first.\n"
    "\n"
    "  --help             print this text and exit\n"
    "  --version          print the version and exit\n"
    "  /? /h /H -? -h -H  print the program's own usage text and exit\n"
    "\n"
    "A file named --help or --version is reached as ./--help or ./--version.\n"
    "VIEWER_UTF8=1 in the environment reads files as UTF-8 text, tabs expanded.\n"
    "The manual page viewer(1) tells the rest.\n";

// The version is the project's, given to this file alone by the build.
constexpr std::string_view kVersionText = "viewer " VIEWER_VERSION "\n";

}  // namespace

std::optional<std::string_view> HostSwitchAnswer(std::string_view first_argument) {
  if (first_argument == "--help") return kHelpText;
  if (first_argument == "--version") return kVersionText;
  // An empty argument or a longer one such as "--helpful" ends here too.
  return std::nullopt;
}

}  // namespace host
