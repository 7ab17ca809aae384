// The cycle runs exactly as many instructions as it is given, however its
// handlers chain them, and ends in the state that running them one at a time
// gives.
#include <gtest/gtest.h>

#include <memory>

#include "cpu/cycle.h"
#include "support/test_program.h"

namespace vexal::test {
namespace {

TEST(Cycle, BudgetAndEndsMatchSingleSteps) {
  const TestProgram program("cycle");
  TestHost host;
  auto chained = std::make_unique<cpu::Vm>();
  auto stepped = std::make_unique<cpu::Vm>();
  for (const std::uint64_t budget : {1ull, 2ull, 255ull, 256ull, 257ull, 511ull, 1000ull, 5000ull}) {
    LoadImage(*chained, program.image());
    chained->SetReg(7, 2000);  // longer than every budget
    *stepped = *chained;
    chained->host = stepped->host = &host;
    chained->budget = budget;
    cpu::RunCycle(*chained);
    for (std::uint64_t i = 0; i < budget; ++i) cpu::Step(*stepped);
    EXPECT_EQ(chained->instructions, budget);
    EXPECT_EQ(chained->pc, stepped->pc) << budget;
    EXPECT_EQ(chained->ccr, stepped->ccr) << budget;
    EXPECT_TRUE(chained->memory == stepped->memory) << budget;
  }
}

TEST(Cycle, CountsTheInstructionThatEndsTheRun) {
  const TestProgram program("cycle");
  cpu::Vm vm;
  for (const std::uint32_t passes : {0u, 30u, 31u, 100u}) {
    LoadImage(vm, program.image());
    vm.SetReg(7, passes);
    const RunResult result = RunVm(vm, 1'000'000);
    ASSERT_EQ(result.stop, Stop::kQuit);
    // Counted one at a time, the same run ends at the same count.
    cpu::Vm stepped;
    LoadImage(stepped, program.image());
    stepped.SetReg(7, passes);
    TestHost host;
    stepped.host = &host;
    std::uint64_t count = 0;
    try {
      for (;;) {
        ++count;
        cpu::Step(stepped);
      }
    } catch (...) {
    }
    EXPECT_EQ(result.instructions, count) << passes;
    EXPECT_EQ(vm.pc, stepped.pc) << passes;
  }
}

}  // namespace
}  // namespace vexal::test
