/*
 * Finds the current directory by calling DOS as a program would, and turns names into absolute
 * paths by text alone, without looking at the file system. The directory found by the first can
 * serve as the base for the second.
 */
#include "machine/dos/dos_path.h"

#include <vector>

#include "machine/pc.h"

namespace pc {

namespace {

// Puts the steps of `path` onto `steps`, resolving "." and "..".
void AddSteps(std::string_view path, std::vector<std::string_view>& steps) {
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // At the root ".." has nothing to remove and stays there.
      if (!steps.empty()) steps.pop_back();
      continue;
    }
    steps.push_back(step);
  }
}

}  // namespace

ReportedDirectory ReportCurrentDirectory() {
  constexpr uint16_t kBufferParagraphs = 256 / 16;
  Registers regs;
  regs.set_ah(0x48);
  regs.bx = kBufferParagraphs;
  Intr(0x21, regs);
  // No block was allocated, so there is none to free.
  if (regs.carry()) return {.path = std::nullopt, .memory_error = regs.ax};
  const uint16_t segment = regs.ax;

  std::string directory = "/";
  regs = {};
  regs.set_ah(0x47);
  regs.ds = segment;
  Intr(0x21, regs);
  const bool reported = !regs.carry();
  // The zero byte that 47h writes ends the loop; after a failure the buffer is not read at all.
  // The copy must come before the block is freed.
  for (uint16_t i = 0; reported; ++i) {
    const char c = static_cast<char>(Peek8({segment, i}));
    if (c == '\0') break;
    directory.push_back(c);
  }
  regs = {};
  regs.set_ah(0x49);
  regs.es = segment;
  Intr(0x21, regs);
  if (!reported) return {};
  return {.path = directory};
}

std::string ExpandPath(std::string_view name, std::string_view current_directory) {
  std::vector<std::string_view> steps;
  // An absolute name ignores the current directory; otherwise "../a" in "/home/x" gives "/home/a".
  if (!name.starts_with('/')) AddSteps(current_directory, steps);
  AddSteps(name, steps);
  std::string path;
  for (std::string_view step : steps) {
    path += '/';
    path += step;
  }
  return path.empty() ? "/" : path;
}

}  // namespace pc
