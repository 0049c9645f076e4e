// Program code's reads and writes of the PC's memory through pc.h, as the framework draws a
// view's line into the video window and the screen saves the DOS screen: blocks of one line
// (160 bytes) and of a whole 80 by 25 screen (4000 bytes) in the video window and in plain
// memory, and the single words the framework reads from the BIOS data area.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/pc.h"

namespace {

constexpr pc::FarPointer kVideoWindow{0xB800, 0};
constexpr pc::FarPointer kPlainMemory{0x2000, 0};

void BM_PokeBlock(benchmark::State& state, pc::FarPointer at) {
  host::HeadlessHost host;
  const std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)), 0x41);
  for (auto _ : state) {
    pc::PokeBlock(at, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PeekBlock(benchmark::State& state, pc::FarPointer at) {
  host::HeadlessHost host;
  std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    pc::PeekBlock(at, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Peek16(benchmark::State& state) {
  host::HeadlessHost host;
  for (auto _ : state) benchmark::DoNotOptimize(pc::Peek16(pc::bda::kTickCount));
}

BENCHMARK_CAPTURE(BM_PokeBlock, video, kVideoWindow)->Arg(160)->Arg(4000);
BENCHMARK_CAPTURE(BM_PeekBlock, video, kVideoWindow)->Arg(160)->Arg(4000);
BENCHMARK_CAPTURE(BM_PokeBlock, plain, kPlainMemory)->Arg(160)->Arg(4000);
BENCHMARK_CAPTURE(BM_PeekBlock, plain, kPlainMemory)->Arg(160)->Arg(4000);
BENCHMARK(BM_Peek16);

}  // namespace
