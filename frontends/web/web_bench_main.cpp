// The processor benchmark for the web build: vexal-bench cpu, with its
// program in Emscripten's file system; the instructions to run are its one
// argument (default 100 million: a browser tab is not a batch job).
#include <cstdlib>

#include "bench.h"

int main(int argc, char** argv) {
  unsigned long long instructions = 100'000'000ULL;
  if (argc > 1) instructions = std::strtoull(argv[1], nullptr, 10);
  return vexal::bench::RunCpuBench("", instructions);
}
