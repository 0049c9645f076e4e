// The word-wrapping static text of message boxes and hints, drawn on the desktop of the
// program's application at random widths and heights with random texts (line ends, centring
// marks, highlight marks, long words and runs of blanks among them). Wrapping may break rows
// only at blanks and line ends, and cut only words longer than a row: what the view shows,
// read row after row without its blanks, is what the text holds without its blanks, marks and
// line ends, as far as the rows reach, and all of it when there are rows enough.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/headless/headless_host.h"
#include "look/wrap_text.h"
#include "platform/base/strings.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "screen/glyph_application.h"

namespace {

constexpr int kColumns = 132;
constexpr int kRows = 50;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "wrap fuzz: %s\n", what);
  std::abort();
}

// One application for the whole run: starting it takes far longer than drawing a text.
struct Program {
  host::HeadlessHost host{host::HeadlessHost::Options{kColumns, kRows}};
  std::unique_ptr<TGlyphApplication> application = std::make_unique<TGlyphApplication>();
};

Program& TheProgram() {
  static Program program;
  return program;
}

// The characters a text shows: not its blanks, its highlight marks, the character 3 that may
// open a paragraph (one elsewhere shows as itself, and is left out of both sides), or the CR or
// CR LF that ends a paragraph.
std::string Shown(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '~' || c == 3 || c == '\r') continue;
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;
    shown += c;
  }
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Program& program = TheProgram();
  const TRect desktop = Desktop->GetExtent();
  const int width = data.ConsumeIntegralInRange(0, desktop.B.x);
  const int height = data.ConsumeIntegralInRange(0, desktop.B.y);
  const std::string text = data.ConsumeRemainingBytesAsString().substr(0, MaxStringLength);

  auto* view = new TWrapText(TRect(0, 0, width, height), text);
  Desktop->Insert(view);
  const TPoint origin = view->MakeGlobal({0, 0});
  std::string drawn;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint8_t c = program.host.CharacterAt(origin.x + column, origin.y + row);
      if (c != ' ' && c != 3) drawn += static_cast<char>(c);
    }
  }
  delete view;

  const std::string shown = Shown(text);
  Require(shown.starts_with(drawn), "the rows show what the text does not hold, or lose some");
  if (width > 0 && text.size() <= static_cast<size_t>(height)) {
    Require(drawn == shown, "rows enough, but not all of the text is shown");
  }
  return 0;
}
