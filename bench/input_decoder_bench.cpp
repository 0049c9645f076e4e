// The input decoder's cost per byte for input that arrives a byte at a time, the worst split a
// terminal makes: it stays the same however long the paste or sequence, since no byte is
// looked at again on every read.

#include <benchmark/benchmark.h>

#include <string>

#include "host/terminal/input_decoder.h"

namespace {

void DecodeByteByByte(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    host::InputDecoder decoder;
    size_t events = 0;
    for (char byte : bytes) events += decoder.Decode(std::string_view(&byte, 1), {}).size();
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Pasted text full of escape sequences, which stay text.
void BM_PasteOfEscapes(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += "\x1b[A\x1b[1;5Cab\x1b";
  DecodeByteByByte(state, "\x1b[200~" + text + "\x1b[201~");
}
BENCHMARK(BM_PasteOfEscapes)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10);

// A control sequence far too long to mean anything, skipped to its end.
void BM_OverlongSequence(benchmark::State& state) {
  DecodeByteByByte(state, "\x1b[" + std::string(static_cast<size_t>(state.range(0)), '1') + "A");
}
BENCHMARK(BM_OverlongSequence)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10);

}  // namespace
