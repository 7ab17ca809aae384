#pragma once

#include <string>

namespace vexal::bench {

// Each workload prints its own figures and returns 0 on success.
int RunCpuBench(const std::string& program_dir, unsigned long long instructions);
int RunPictureBench(unsigned repetitions, const std::string& game_dir);
int RunObjectBench();

}  // namespace vexal::bench
