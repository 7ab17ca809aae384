// The generic shift handlers: nothing of the opcode is fixed.
#include "cpu/private/shift_handlers.h"

namespace vexal::cpu {

void LineEWithMemory(Vm& vm, std::uint16_t op) { LineEWithMemoryT<kNothingFixed>(vm, op); }
void LineELong(Vm& vm, std::uint16_t op) { LineELongT<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
