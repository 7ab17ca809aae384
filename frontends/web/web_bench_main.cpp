// The processor benchmark for the web build: vexal-bench cpu, with its
// program in Emscripten's file system; the instructions to run are its one
// argument (default 100 million: a browser tab is not a batch job).
//
// Built twice: as it is, and as the player is built, with Asyncify, where
// any indirect call may sleep, so every handler that calls the next through
// the table pays for being able to unwind; VEXAL_BENCH_ASYNCIFY makes this
// program able to sleep too, so that the second build measures that cost.
#include <cstdlib>

#include "bench.h"

#if VEXAL_BENCH_ASYNCIFY
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
  unsigned long long instructions = 100'000'000ULL;
  if (argc > 1) instructions = std::strtoull(argv[1], nullptr, 10);
#if VEXAL_BENCH_ASYNCIFY
  // Never taken; it keeps the sleep in the program.
  if (instructions == 0) emscripten_sleep(0);
#endif
  return vexal::bench::RunCpuBench("", vexal::bench::kCpuMix, instructions);
}
