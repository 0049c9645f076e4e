#include "platform/base/format_str.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/base/strings.h"

namespace {

// Wider fields are as good as infinitely wide; the width's digits stop counting here.
constexpr std::size_t kWidestField = std::numeric_limits<std::size_t>::max() / 16;

struct Field {
  bool left = false;
  bool zero = false;
  std::size_t width = 0;
};

// `text` padded to the field's width: blanks or zeros on the left, blanks on the right when
// left-aligned. Zeros go after a minus sign.
std::string Pad(std::string text, const Field& field) {
  if (text.size() >= field.width) return text;
  // More fill than the longest string would be cut with all that follows it: it is not built.
  const std::size_t fill = std::min(field.width - text.size(), MaxStringLength);
  if (field.left) return text + std::string(fill, ' ');
  if (field.zero) {
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.insert(sign, fill, '0');
  }
  return std::string(fill, ' ') + text;
}

std::string Convert(char conversion, const TFormatParam* param) {
  char digits[24];
  switch (conversion) {
    case 'd':
      std::snprintf(digits, sizeof digits, "%ld", param ? param->Number : 0L);
      return digits;
    case 'x':
      // The number is a 32-bit long int, so -1 shows as FFFFFFFF.
      std::snprintf(digits, sizeof digits, "%X",
                    param ? static_cast<unsigned>(static_cast<uint32_t>(param->Number)) : 0U);
      return digits;
    case 'c':
      return std::string(1, static_cast<char>(param ? param->Number & 0xFF : 0));
    case 's':
      return param && param->CString ? param->CString : "";
    default:
      return {};
  }
}

}  // namespace

std::string FormatStr(std::string_view format, const TFormatParam* params, int count) {
  std::string out;
  int next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    ++i;
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    Field field;
    for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i) {
      (format[i] == '-' ? field.left : field.zero) = true;
    }
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
      field.width =
          std::min(field.width * 10 + static_cast<std::size_t>(format[i] - '0'), kWidestField);
    }
    if (i == format.size()) break;
    const TFormatParam* param = next < count ? &params[next] : nullptr;
    ++next;
    out += Pad(Convert(format[i], param), field);
  }
  return LimitString(out);
}
