#pragma once

#include <string>

namespace vexal::bench {

// A processor workload: a program image in the bench's program folder.
struct CpuWorkload {
  const char* name;   // the mode that runs it
  const char* image;
  const char* what;
};

// The mix shaped like a game's code (cpu_mix.s), and the same in ordinary
// 68000 instructions (cpu_plain.s).
inline constexpr CpuWorkload kCpuMix{"cpu", "cpu_mix.bin", "mix"};
inline constexpr CpuWorkload kCpuPlain{"cpu-plain", "cpu_plain.bin", "plain 68000 mix"};

// Each workload prints its own figures and returns 0 on success.
int RunCpuBench(const std::string& program_dir, const CpuWorkload& workload, unsigned long long instructions);
int RunPictureBench(unsigned repetitions, const std::string& game_dir);
int RunObjectBench();
// The demo game played headless by its walkthrough, `runs` times.
int RunWalkthroughBench(const std::string& game_dir, const std::string& keys_file, unsigned runs);
// The walkthrough with a snapshot at every line read, kept for undo.
int RunSnapshotBench(const std::string& game_dir, const std::string& keys_file);
// Only with the window front end (VEXAL_BENCH_HAVE_WINDOW).
int RunIdleBench(const std::string& game_dir, unsigned seconds);

}  // namespace vexal::bench
