#include "machine/dos/host_names.h"

#include <sys/stat.h>

#include <optional>

#include "machine/dos/code_page_437.h"

namespace pc {

namespace {

constexpr uint8_t kFirstUpper = 0x80;

// The next character of a UTF-8 string, consumed from `bytes`; none, and nothing consumed, for
// bytes that start no character or end inside one, or an overlong form.
std::optional<char32_t> NextUtf8(std::string_view& bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  int length = 0;
  char32_t character = 0;
  if (lead < 0x80) {
    length = 1;
    character = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    character = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    character = lead & 0x0F;
  } else {
    return std::nullopt;  // four-byte characters are all beyond code page 437
  }
  if (bytes.size() < static_cast<size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800};
  if (character < kSmallest[length]) return std::nullopt;
  bytes.remove_prefix(static_cast<size_t>(length));
  return character;
}

void AppendUtf8(char32_t character, std::string& out) {
  if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
  } else {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (character & 0x3F));
}

// The codes of a host step whose characters code page 437 all has; none otherwise.
std::optional<std::string> DosStep(std::string_view host_step) {
  std::string codes;
  while (!host_step.empty()) {
    const std::optional<char32_t> character = NextUtf8(host_step);
    if (!character) return std::nullopt;
    if (*character < kFirstUpper) {
      codes += static_cast<char>(*character);
      continue;
    }
    const std::optional<uint8_t> code = Cp437UpperCode(*character);
    if (!code) return std::nullopt;
    codes += static_cast<char>(*code);
  }
  return codes;
}

// A DOS step with each code from 80h as its character in UTF-8.
std::string Utf8Step(std::string_view dos_step) {
  std::string host;
  for (char c : dos_step) {
    const auto code = static_cast<uint8_t>(c);
    if (code < kFirstUpper) {
      host += c;
    } else {
      AppendUtf8(Cp437UpperCharacter(code), host);
    }
  }
  return host;
}

bool HostHas(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

bool HasUpperCodes(std::string_view step) {
  for (char c : step) {
    if (static_cast<uint8_t>(c) >= kFirstUpper) return true;
  }
  return false;
}

constexpr std::string_view kEscape = "\\x";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// A raw step with each byte from 80h written as "\x" and two hexadecimal digits.
std::string EscapedStep(std::string_view raw_step) {
  std::string escaped;
  for (char c : raw_step) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < kFirstUpper) {
      escaped += c;
      continue;
    }
    escaped += kEscape;
    escaped += kHexDigits[byte >> 4];
    escaped += kHexDigits[byte & 0x0F];
  }
  return escaped;
}

std::optional<uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

// The raw step that an escaped one stands for; none when it holds no escaped byte from 80h.
std::optional<std::string> UnescapedStep(std::string_view step) {
  std::string raw;
  bool escaped = false;
  for (size_t i = 0; i < step.size(); ++i) {
    if (step.substr(i, kEscape.size()) == kEscape && i + 3 < step.size()) {
      const std::optional<uint8_t> high = HexDigit(step[i + 2]);
      const std::optional<uint8_t> low = HexDigit(step[i + 3]);
      if (high && low && *high >= kFirstUpper >> 4) {
        raw += static_cast<char>((*high << 4) | *low);
        escaped = true;
        i += 3;
        continue;
      }
    }
    raw += step[i];
  }
  if (!escaped) return std::nullopt;
  return raw;
}

// The DOS form of a step of the host folder `host_folder` (empty, or ending in "/"). A raw step
// whose bytes read as codes would name another host name of the folder, its UTF-8 reading, is
// held escaped, so that both stay reachable as themselves.
std::string DosStepIn(const std::string& host_folder, std::string_view host_step) {
  if (std::optional<std::string> codes = DosStep(host_step)) return *std::move(codes);
  if (!HasUpperCodes(host_step) || !HostHas(host_folder + Utf8Step(host_step))) {
    return std::string(host_step);
  }
  std::string escaped = EscapedStep(host_step);
  // A host name spelt as the escape itself keeps it: the raw step then stays as it is.
  if (HostHas(host_folder + escaped)) return std::string(host_step);
  return escaped;
}

// The host step a DOS step of plain codes names: as it stands, or the raw step it escapes
// where only that one exists.
std::string HostStepOfPlainStep(const std::string& host_folder, std::string_view dos_step) {
  const std::optional<std::string> raw = UnescapedStep(dos_step);
  if (!raw || HostHas(host_folder + std::string(dos_step)) || !HostHas(host_folder + *raw)) {
    return std::string(dos_step);
  }
  return *raw;
}

// Calls `action` with each step of `path` and whether a "/" follows it.
template <class Action>
void ForEachStep(std::string_view path, Action action) {
  while (true) {
    const size_t slash = path.find('/');
    action(path.substr(0, slash), slash != std::string_view::npos);
    if (slash == std::string_view::npos) return;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace

std::string DosNameOfHostName(std::string_view host_name) {
  std::string dos;
  std::string host_folder;
  ForEachStep(host_name, [&](std::string_view step, bool slash) {
    dos += DosStepIn(host_folder, step);
    host_folder += step;
    if (slash) {
      dos += '/';
      host_folder += '/';
    }
  });
  return dos;
}

std::string DosNameOfEntry(std::string_view host_folder, std::string_view host_name) {
  std::string folder(host_folder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return DosStepIn(folder, host_name);
}

std::string HostPathOfDosPath(std::string_view dos_path) {
  std::string host;
  ForEachStep(dos_path, [&](std::string_view step, bool slash) {
    if (!HasUpperCodes(step)) {
      host += HostStepOfPlainStep(host, step);
    } else {
      const std::string utf8 = host + Utf8Step(step);
      const std::string raw = host + std::string(step);
      host = !HostHas(utf8) && HostHas(raw) ? raw : utf8;
    }
    if (slash) host += '/';
  });
  return host;
}

}  // namespace pc
