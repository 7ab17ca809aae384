// The instruction cycle: fetch the opcode at the PC, advance the PC, run the
// handler that OpcodeTable gives for its first byte. Nothing happens between
// two instructions; the cycle returns only when vm.instructions reaches
// vm.budget, and a host service or the addressing-mode abort ends the run by
// throwing through it.
#pragma once

#include "cpu/vm.h"

namespace vexal::cpu {

void RunCycle(Vm& vm);

// Runs exactly one instruction, for tracing.
void Step(Vm& vm);

}  // namespace vexal::cpu
