#include "cpu/cycle.h"

#include <algorithm>

#include "cpu/opcode_table.h"
#include "cpu/predecoded.h"
#include "cpu/private/dispatch.h"

namespace vexal::cpu {

// The instruction at the PC runs from its decoded entry, or outside the
// cached addresses through its OpcodeTable handler as specialised for its
// shape; Step runs the generic one, and the two agree on every opcode word.
// Each round runs a chain of up to kChainLength instructions, never past
// the budget, and counts them when the chain returns or throws: the chain
// leaves its count of instructions still to run in vm.chain.
void RunCycle(Vm& vm) {
  vm.decoded.Prepare();
  while (vm.instructions != vm.budget) {
    const std::uint64_t remaining = vm.budget - vm.instructions;
    const auto more = static_cast<std::uint32_t>(std::min<std::uint64_t>(remaining - 1, kChainLength - 1));
    vm.chain = more;
    try {
      RunFrom(vm, vm.pc, vm.ccr, more);
    } catch (...) {
      vm.instructions += 1 + more - vm.chain;
      vm.chain = 0;
      throw;
    }
    vm.instructions += 1 + more - vm.chain;
  }
}

void Step(Vm& vm) {
  ++vm.instructions;
  const std::uint16_t opcode = vm.FetchWord();
  OpcodeTable[opcode >> 9](vm, opcode);
}

}  // namespace vexal::cpu
