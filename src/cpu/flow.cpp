// The generic flow handlers: nothing of the opcode is fixed.
#include "cpu/private/flow_handlers.h"
#include "cpu/private/lea_handler.h"

namespace vexal::cpu {

void BraBsr(Vm& vm, std::uint16_t op) { BraBsrT<kNothingFixed>(vm, op); }
void Bcc(Vm& vm, std::uint16_t op) { BccT<kNothingFixed>(vm, op); }
void Line4E(Vm& vm, std::uint16_t op) { Line4ET<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
