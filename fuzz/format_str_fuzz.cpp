// FormatStr with random formats and parameters. Half the inputs are raw format bytes, which
// must only never crash or build more than a string holds; the other half are formats made of
// well-formed fields, whose result must be what the C library formats for each field, the
// whole cut to the longest string.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/format_str.h"
#include "platform/base/strings.h"

namespace {

constexpr int kLongestParameterList = 8;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "format fuzz: %s\n", what);
  std::abort();
}

// The field as the C library formats it (zero fill only comes with numbers here).
std::string Expected(char conversion, bool left, bool zero, int width, const TFormatParam& param) {
  char out[600];
  const char* flags = left ? "-" : zero ? "0" : "";
  std::string field = std::string("%") + flags + "*";
  switch (conversion) {
    case 'd':
      std::snprintf(out, sizeof out, (field + "ld").c_str(), width, param.Number);
      return out;
    case 'x':
      std::snprintf(out, sizeof out, (field + "X").c_str(), width,
                    static_cast<unsigned>(static_cast<uint32_t>(param.Number)));
      return out;
    case 'c': {
      std::string text(1, static_cast<char>(param.Number & 0xFF));
      const std::string fill(text.size() < static_cast<size_t>(width) ? width - 1 : 0, ' ');
      return left ? text + fill : fill + text;
    }
    default: {
      std::string text = param.CString != nullptr ? param.CString : "";
      const std::string fill(text.size() < static_cast<size_t>(width) ? width - text.size() : 0,
                             ' ');
      return left ? text + fill : fill + text;
    }
  }
}

// Any conversion may meet any parameter here, so each is a string (or nullptr), which a
// number conversion reads as a number.
void RawFormat(FuzzedDataProvider& data) {
  std::vector<std::string> strings(kLongestParameterList);
  std::vector<TFormatParam> params(kLongestParameterList);
  for (size_t i = 0; i < params.size(); ++i) {
    strings[i] = data.ConsumeRandomLengthString(300);
    params[i].CString = data.ConsumeBool() ? strings[i].c_str() : nullptr;
  }
  const std::string format = data.ConsumeRemainingBytesAsString();
  const std::string out = FormatStr(format, params.data(), static_cast<int>(params.size()));
  Require(out.size() <= MaxStringLength, "longer than a string holds");
}

void WellFormedFormat(FuzzedDataProvider& data) {
  std::vector<std::string> strings;
  strings.reserve(kLongestParameterList);
  std::vector<TFormatParam> params;
  std::string format;
  std::string expected;
  while (data.remaining_bytes() > 0) {
    if (data.ConsumeBool()) {
      std::string text = data.ConsumeRandomLengthString(40);
      std::erase(text, '%');
      format += text;
      expected += text;
      continue;
    }
    const char conversion = data.PickValueInArray({'d', 'x', 'c', 's', '%'});
    if (conversion == '%') {
      format += "%%";
      expected += '%';
      continue;
    }
    if (params.size() == kLongestParameterList) break;
    const bool left = data.ConsumeBool();
    const bool zero = data.ConsumeBool() && (conversion == 'd' || conversion == 'x');
    const int width = data.ConsumeIntegralInRange(0, 300);
    TFormatParam param;
    if (conversion == 's') {
      strings.push_back(data.ConsumeRandomLengthString(300));
      param.CString = data.ConsumeBool() ? strings.back().c_str() : nullptr;
    } else {
      param.Number = data.ConsumeIntegral<long>();
    }
    params.push_back(param);
    format += '%';
    if (left) format += '-';
    if (zero) format += '0';
    if (width > 0) format += std::to_string(width);
    format += conversion;
    expected += Expected(conversion, left, zero, width, param);
  }
  const std::string out = FormatStr(format, params.data(), static_cast<int>(params.size()));
  if (out != LimitString(expected)) {
    std::fprintf(stderr, "format \"%s\": \"%s\", expected \"%s\"\n", format.c_str(), out.c_str(),
                 LimitString(expected).c_str());
  }
  Require(out == LimitString(expected), "differs from the C library's fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    RawFormat(data);
  } else {
    WellFormedFormat(data);
  }
  return 0;
}
