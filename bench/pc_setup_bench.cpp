// What the machine costs the program at start-up: one glyph written into the character
// generator (ten register writes around eight word writes into plane 2), a mode set (the
// window's clearing and the ROM font's copy) and an interrupt that does next to nothing, which
// is the cost of reaching a handler through the vector table.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "host/headless/headless_host.h"
#include "machine/pc.h"
#include "screen/glyph_loader.h"

namespace {

void BM_WriteGlyphSlot(benchmark::State& state) {
  host::HeadlessHost host;
  std::array<uint8_t, 16> shape{};
  shape.fill(0x5A);
  for (auto _ : state) {
    WriteGlyphSlot(0xC4, shape.data(), static_cast<uint16_t>(shape.size()));
    benchmark::ClobberMemory();
  }
}

void Int10(uint16_t ax) {
  pc::Registers regs;
  regs.ax = ax;
  pc::Intr(0x10, regs);
  benchmark::DoNotOptimize(regs.ax);
}

void BM_ModeSet(benchmark::State& state) {
  host::HeadlessHost host;
  for (auto _ : state) Int10(0x0003);
}

void BM_ReportModeInterrupt(benchmark::State& state) {
  host::HeadlessHost host;
  for (auto _ : state) Int10(0x0F00);
}

BENCHMARK(BM_WriteGlyphSlot);
BENCHMARK(BM_ModeSet);
BENCHMARK(BM_ReportModeInterrupt);

}  // namespace
