// The processor workloads: run an instruction mix for a fixed number of
// instructions, five times, and report the best rate.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench.h"
#include "cpu/cycle.h"
#include "cpu/memory_hash.h"

namespace vexal::bench {
namespace {

// Both calls throw and RunCpuBench catches nothing, so a workload image must be plain processor
// code that asks for no service.
class NoServices : public cpu::CpuHost {
 public:
  void HostService(cpu::Vm&, std::uint16_t) override { throw std::runtime_error("service called"); }
  [[noreturn]] void AddressingModeAbort(cpu::Vm&) override { throw std::runtime_error("abort"); }
};

}  // namespace

int RunCpuBench(const std::string& program_dir, const CpuWorkload& workload, unsigned long long instructions) {
  const std::string path = program_dir + "/" + workload.image;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "vexal-bench: cannot read %s\n", path.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  NoServices host;
  auto vm = std::make_unique<cpu::Vm>();
  double best_mips = 0;
  std::uint32_t hash = 0;
  for (int run = 0; run < 5; ++run) {
    // Image, host and budget are set again before each run, so that all five start alike; the
    // loading stays outside the timing.
    vm->LoadBareImage(image);
    vm->host = &host;
    vm->budget = instructions;
    const auto start = std::chrono::steady_clock::now();
    cpu::RunCycle(*vm);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The rate counts the whole budget as executed, so the image must keep running until it is
    // spent: 300,000,000 instructions in 2 s give 150.
    best_mips = std::max(best_mips, static_cast<double>(instructions) / elapsed.count() / 1e6);
    // Hashed after the clock has stopped. The value printed is the last run's, and lets two builds
    // be compared for the same end state.
    hash = cpu::Fnv1a32(vm->memory);
  }
  std::printf("%s: %llu instructions of the %s, best of 5: %.1f million instructions per second (memory %08X)\n",
              workload.name, instructions, workload.what, best_mips, hash);
  return 0;
}

}  // namespace vexal::bench
