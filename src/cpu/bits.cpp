// The generic bit-instruction handlers: nothing of the opcode is fixed.
#include "cpu/private/bit_handlers.h"

namespace vexal::cpu {

void Line0StaticBit(Vm& vm, std::uint16_t op) { Line0StaticBitT<kNothingFixed>(vm, op); }
void DynamicBit(Vm& vm, std::uint16_t op) { DynamicBitT<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
