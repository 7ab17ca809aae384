// The cycle, which runs most code from the decoded-instruction cache, ends
// every run in the state that the generic handlers reach one instruction at
// a time: for programs that rewrite their own code, run in the register
// file, wrap past 0xFFFF, go round fused compare-and-branch loops or are put
// back by a restart, at every count of instructions, and for random
// programs over random memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "cpu/cycle.h"
#include "support/test_program.h"

namespace vexal::test {
namespace {

struct Ended {
  std::uint16_t opcode;
};

// 0xA001 puts the program back as it was loaded, as a restart does (with
// or without dropping the decoded entries); every other service and the
// abort end the run.
class RestartingHost final : public cpu::CpuHost {
 public:
  RestartingHost(std::span<const std::uint8_t> image, bool flush) : image_(image), flush_(flush) {}
  void HostService(cpu::Vm& vm, std::uint16_t opcode) override {
    if (opcode != 0xA001) throw Ended{opcode};
    std::copy(image_.begin(), image_.end(), vm.memory.begin() + cpu::kProgramBase);
    if (flush_) vm.FlushDecodedCache();
  }
  [[noreturn]] void AddressingModeAbort(cpu::Vm&) override { throw Ended{0}; }

 private:
  std::span<const std::uint8_t> image_;
  bool flush_;
};

// Runs `budget` instructions through the cycle, or until the run ends.
std::uint16_t RunCycled(cpu::Vm& vm, std::uint64_t budget) {
  vm.instructions = 0;
  vm.budget = budget;
  try {
    cpu::RunCycle(vm);
  } catch (const Ended& ended) {
    return ended.opcode;
  }
  return 1;
}

std::uint16_t RunStepped(cpu::Vm& vm, std::uint64_t budget) {
  vm.instructions = 0;
  try {
    while (vm.instructions != budget) cpu::Step(vm);
  } catch (const Ended& ended) {
    return ended.opcode;
  }
  return 1;
}

// Compares the two runs of `start` after `budget` instructions; `cycled`
// keeps what it decoded from the runs before.
void ExpectSameRun(cpu::Vm& cycled, cpu::Vm& stepped, const cpu::Vm& start, std::uint64_t budget,
                   const std::string& what) {
  cycled.memory = start.memory;
  cycled.pc = start.pc;
  cycled.ccr = start.ccr;
  cycled.host = start.host;
  cycled.line_f_routine = start.line_f_routine;
  stepped = start;
  const std::uint16_t a = RunCycled(cycled, budget);
  const std::uint16_t b = RunStepped(stepped, budget);
  EXPECT_EQ(a, b) << what;
  EXPECT_EQ(cycled.instructions, stepped.instructions) << what;
  EXPECT_EQ(cycled.pc, stepped.pc) << what;
  EXPECT_EQ(cycled.ccr, stepped.ccr) << what;
  EXPECT_TRUE(cycled.memory == stepped.memory) << what;
}

TEST(DecodedCache, ProgramsRunAsTheGenericHandlersRunThem) {
  const TestProgram program("decoded_cache");
  auto start = std::make_unique<cpu::Vm>();
  auto cycled = std::make_unique<cpu::Vm>();
  auto stepped = std::make_unique<cpu::Vm>();
  for (const bool flush : {false, true}) {
    RestartingHost host(program.image(), flush);
    for (const char* label : {"self_modifying", "in_registers", "wrapping", "scan", "restart"}) {
      LoadImage(*start, program.image());
      start->pc = program.Symbol(label);
      start->host = &host;
      // Every count up to a few chains, so that a chain ends between and in
      // the middle of every pair and loop; then whole runs.
      for (std::uint64_t budget = 1; budget <= 600; ++budget) {
        ExpectSameRun(*cycled, *stepped, *start, budget, std::string(label) + " for " + std::to_string(budget));
        if (HasFailure()) return;
      }
      for (const std::uint64_t budget : {5'000ull, 20'000ull}) {
        ExpectSameRun(*cycled, *stepped, *start, budget, std::string(label) + " for " + std::to_string(budget));
      }
    }
  }
}

// Random programs: instructions taken from an assembled palette (the test
// programs' own code) and random words, over random memory and registers
// that point into the program, the register file and anywhere.
TEST(DecodedCache, RandomProgramsRunAsTheGenericHandlersRunThem) {
  const TestProgram palette("decoded_cache");
  const TestProgram more("cycle");
  std::vector<std::vector<std::uint8_t>> pieces;
  for (const TestProgram* source : {&palette, &more}) {
    const std::vector<std::uint8_t>& image = source->image();
    // Two, four and six bytes from every even offset: whole instructions,
    // compares with the branch after them, and pieces of both.
    for (std::size_t at = 0; at + 6 <= image.size(); at += 2) {
      for (const std::size_t length : {2u, 4u, 6u}) {
        pieces.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(at),
                            image.begin() + static_cast<std::ptrdiff_t>(at + length));
      }
    }
  }
  RestartingHost host(palette.image(), false);
  auto start = std::make_unique<cpu::Vm>();
  auto cycled = std::make_unique<cpu::Vm>();
  auto stepped = std::make_unique<cpu::Vm>();
  std::mt19937 random(20261225);
  for (unsigned round = 0; round < 200; ++round) {
    for (auto& byte : start->memory) byte = static_cast<std::uint8_t>(random());
    const auto code = static_cast<std::uint16_t>(0x0100 + 2 * (random() % 0x7000));
    std::uint16_t at = code;
    while (at - code < 0x200) {
      if (random() % 5 == 0) {
        start->Write16(at, static_cast<std::uint16_t>(random()));
        at = static_cast<std::uint16_t>(at + 2);
        continue;
      }
      for (const std::uint8_t byte : pieces[random() % pieces.size()]) start->memory[at++] = byte;
    }
    for (unsigned r = 0; r < 16; ++r) {
      const std::uint32_t near_code = static_cast<std::uint32_t>(code + random() % 0x200);
      const std::uint32_t choices[] = {static_cast<std::uint32_t>(random()), static_cast<std::uint32_t>(random() % 0x40),
                                       near_code, static_cast<std::uint32_t>(random() % 64)};
      start->SetReg(r, choices[random() % 4]);
    }
    start->pc = code;
    start->ccr = static_cast<std::uint8_t>(random());
    start->line_f_routine = code;
    start->host = &host;
    ExpectSameRun(*cycled, *stepped, *start, 1 + random() % 3000, "random program " + std::to_string(round));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace vexal::test
