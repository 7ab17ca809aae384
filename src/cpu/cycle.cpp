#include "cpu/cycle.h"

#include "cpu/opcode_table.h"

namespace vexal::cpu {

void RunCycle(Vm& vm) {
  while (vm.instructions != vm.budget) {
    ++vm.instructions;
    const std::uint16_t opcode = vm.FetchWord();
    vm.opcode = opcode;
    OpcodeTable[opcode >> 9](vm, opcode);
  }
}

void Step(Vm& vm) {
  ++vm.instructions;
  const std::uint16_t opcode = vm.FetchWord();
  vm.opcode = opcode;
  OpcodeTable[opcode >> 9](vm, opcode);
}

}  // namespace vexal::cpu
