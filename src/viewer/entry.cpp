#include "viewer/entry.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <string_view>

#include "machine/pc.h"
#include "platform/base/tevent.h"
#include "platform/services/platform_startup.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "screen/glyph_application.h"
#include "screen/glyphs_loaded.h"
#include "screen/post_event.h"
#include "screen/screen_exit.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_window.h"

TGlyphApplication* ViewerApp = nullptr;

namespace {

constexpr std::array<std::string_view, 6> kUsageSwitches = {"/?", "/h", "/H", "-?", "-h", "-H"};

// The third line ends with LF alone and the fourth with LF CR.
constexpr std::string_view kUsageText =
    "File viewer\r\n"
    "Usage VIEWER [filname.ext]\r\n"
    "\n"
    "Made by Tarnwick.\n\r";

constexpr uint16_t kStandardOutput = 1;

alignas(TGlyphApplication) std::byte ViewerAppStorage[sizeof(TGlyphApplication)];

// DOS reads what it writes from conventional memory (DS:DX); the text is staged in a block
// that DOS hands out (INT 21h 48h) and takes back (49h).
std::optional<uint16_t> AllocateDosBlock(std::size_t bytes) {
  pc::Registers regs;
  regs.set_ah(0x48);
  regs.bx = static_cast<uint16_t>((bytes + 15) / 16);
  pc::Intr(0x21, regs);
  if (regs.carry()) return std::nullopt;
  return regs.ax;
}

void FreeDosBlock(uint16_t segment) {
  pc::Registers regs;
  regs.set_ah(0x49);
  regs.es = segment;
  pc::Intr(0x21, regs);
}

// One DOS write (INT 21h AH=40h) to standard output, so that the text can be redirected.
void WriteUsage() {
  const std::optional<uint16_t> segment = AllocateDosBlock(kUsageText.size());
  if (!segment) return;
  for (std::size_t i = 0; i < kUsageText.size(); ++i) {
    pc::Poke8({*segment, static_cast<uint16_t>(i)}, static_cast<uint8_t>(kUsageText[i]));
  }
  pc::Registers regs;
  regs.set_ah(0x40);
  regs.bx = kStandardOutput;
  regs.cx = static_cast<uint16_t>(kUsageText.size());
  regs.ds = *segment;
  regs.dx = 0;
  pc::Intr(0x21, regs);
  FreeDosBlock(*segment);
}

// The viewer window's modal loop is the program's main loop. The start-up command is the first
// event it sees: the file dialog, unless the command line named a file. A screen smaller than
// the window's place (a small terminal) takes it moved and if need be shrunk to fit.
void RunViewer(TGlyphApplication& application, std::string_view fileName) {
  PostEvent(evCommand, cmOpenIfNoFile, nullptr);
  auto* window = new TViewerWindow(fileName);
  if (Desktop != nullptr) window->FitInto(Desktop->Size);
  application.ExecuteDialog(window, nullptr);
}

}  // namespace

bool IsUsageSwitch(std::string_view argument) {
  for (std::string_view usage_switch : kUsageSwitches) {
    if (argument == usage_switch) return true;
  }
  return false;
}

bool InWindowsEnhancedMode() {
  pc::Registers regs;
  regs.ax = 0x1600;
  pc::Intr(0x2F, regs);
  return regs.al() != 0x00 && regs.al() != 0x80;
}

int ViewerMain(int argc, char** argv) {
  // The framework's start-up, then the screen unit's: the screen's exit procedure runs first at
  // the end and hands on to the framework's.
  InitPlatform();
  InitScreenUnit();
  if (argc > 1 && IsUsageSwitch(argv[1])) {
    WriteUsage();
    return 0;
  }
  GlyphsLoaded = !InWindowsEnhancedMode();
  ViewerApp = new (ViewerAppStorage) TGlyphApplication;
  RunViewer(*ViewerApp, argc > 1 ? argv[1] : "");
  ViewerApp->~TGlyphApplication();
  ViewerApp = nullptr;
  return 0;
}
