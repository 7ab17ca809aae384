#pragma once

#include <string>

namespace vexal::bench {

// Each workload prints its own figures and returns 0 on success.
int RunCpuBench(const std::string& program_dir, unsigned long long instructions);
int RunPictureBench(unsigned repetitions, const std::string& game_dir);
int RunObjectBench();
// The demo game played headless by its walkthrough, `runs` times.
int RunWalkthroughBench(const std::string& game_dir, const std::string& keys_file, unsigned runs);
// The walkthrough with a snapshot at every line read, kept for undo.
int RunSnapshotBench(const std::string& game_dir, const std::string& keys_file);
// Only with the window front end (VEXAL_BENCH_HAVE_WINDOW).
int RunIdleBench(const std::string& game_dir, unsigned seconds);

}  // namespace vexal::bench
