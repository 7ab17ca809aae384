// The generic flow handlers: nothing of the opcode is fixed.
#include "cpu/private/data_movement_handlers.h"
#include "cpu/private/flow_handlers.h"

namespace vexal::cpu {

void BraBsr(Vm& vm, std::uint16_t op) { BraBsrT<kNothingFixed>(vm, op); }
void Bcc(Vm& vm, std::uint16_t op) { BccT<kNothingFixed>(vm, op); }
void Line4E(Vm& vm, std::uint16_t op) { Line4ET<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
