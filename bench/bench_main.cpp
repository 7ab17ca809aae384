// vexal-bench [cpu|cpu-plain|picture|objects|idle|walkthrough|snapshot] [--instructions N] [--seconds N]
//             [--runs N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench.h"

// The last workload named wins, and an option the chosen workload doesn't use is accepted without
// effect. The exit status is the workload's own, or 2 when the arguments can't be used.
int main(int argc, char** argv) {
  std::string_view which = "cpu";
  unsigned long long instructions = 300'000'000ULL;
  unsigned seconds = 10;
  unsigned runs = 15;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last, without its value, fails the count test here and falls through to the
    // usage message.
    if (arg == "--instructions" && i + 1 < argc) {
      instructions = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--runs" && i + 1 < argc) {
      // At least one run, because the walkthrough takes the median, first and last of its list of
      // times, which must not be empty: "--runs 0" gives 1.
      runs = std::max(1u, static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10)));
    } else if (arg == "cpu" || arg == "cpu-plain" || arg == "picture" || arg == "objects" || arg == "idle" ||
               arg == "walkthrough" || arg == "snapshot") {
      which = arg;
    } else {
      std::fprintf(stderr,
                   "usage: vexal-bench [cpu|cpu-plain|picture|objects|idle|walkthrough|snapshot] [--instructions N] "
                   "[--seconds N] [--runs N]\n");
      return 2;
    }
  }
  if (which == "cpu") return vexal::bench::RunCpuBench(VEXAL_BENCH_PROGRAM_DIR, vexal::bench::kCpuMix, instructions);
  if (which == "cpu-plain") {
    return vexal::bench::RunCpuBench(VEXAL_BENCH_PROGRAM_DIR, vexal::bench::kCpuPlain, instructions);
  }
  if (which == "picture") return vexal::bench::RunPictureBench(200, VEXAL_BENCH_GAME_DIR);
  if (which == "objects") return vexal::bench::RunObjectBench();
  if (which == "snapshot") return vexal::bench::RunSnapshotBench(VEXAL_BENCH_GAME_DIR, VEXAL_BENCH_WALKTHROUGH);
  if (which == "walkthrough") {
    return vexal::bench::RunWalkthroughBench(VEXAL_BENCH_GAME_DIR, VEXAL_BENCH_WALKTHROUGH, runs);
  }
#if VEXAL_BENCH_HAVE_WINDOW
  if (which == "idle") return vexal::bench::RunIdleBench(VEXAL_BENCH_GAME_DIR, seconds);
#else
  // The parser accepts this name in every build, so that the user is told the reason instead of
  // the usage.
  if (which == "idle") {
    std::fprintf(stderr, "vexal-bench: built without the window, so there is no idle workload\n");
    return 2;
  }
#endif
  // Each name the parser accepts has returned by now. A name added there without a branch here
  // would end with status 2.
  return 2;
}
