#include "host/terminal/terminal_device.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace host {

std::optional<TerminalDevice::Size> TerminalDevice::size() const {
  winsize size{};
  // A zero dimension counts as an unknown size, just like a failed ioctl.
  if (ioctl(output_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return std::nullopt;
  }
  return Size{size.ws_col, size.ws_row};
}

std::error_code TerminalDevice::EnterRawMode() {
  if (raw_) return {};
  if (tcgetattr(input_fd_, &saved_) != 0) return {errno, std::system_category()};
  // The output's settings as they are before the input's change, which reaches them too where
  // the output is the same terminal by another name (/dev/tty).
  output_saved_ = tcgetattr(output_fd_, &saved_output_) == 0;
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(input_fd_, TCSADRAIN, &raw) != 0) return {errno, std::system_category()};
  raw_ = true;
  PassOutputUnchanged();
  return {};
}

// Where the output is another terminal, its output processing is turned off as the input's is.
void TerminalDevice::PassOutputUnchanged() {
  termios settings{};
  if (!output_saved_ || tcgetattr(output_fd_, &settings) != 0) return;
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(output_fd_, TCSADRAIN, &settings);
}

// The output's settings first, so that where it is the input's terminal the input's, the
// same, are the last word.
void TerminalDevice::RestoreMode() {
  if (!raw_) return;
  raw_ = false;
  if (output_saved_) tcsetattr(output_fd_, TCSADRAIN, &saved_output_);
  tcsetattr(input_fd_, TCSADRAIN, &saved_);
}

void TerminalDevice::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = write(output_fd_, bytes.data(), bytes.size());
    // A write interrupted before any byte went out is retried; a short one continues with the
    // rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace host
