// The generic logic handlers: nothing of the opcode is fixed.
#include "cpu/private/bit_handlers.h"
#include "cpu/private/lea_handler.h"
#include "cpu/private/logic_handlers.h"

namespace vexal::cpu {

// Provides ordinary functions matching the Handler type for OR, AND, EOR, EXG and NOT, passing the
// machine and opcode unchanged to templates. The three immediate forms share one template and
// differ only in their AluOp argument.
void Line0Ori(Vm& vm, std::uint16_t op) { ImmediateLogicT<AluOp::kOr, kNothingFixed>(vm, op); }
void Line0Andi(Vm& vm, std::uint16_t op) { ImmediateLogicT<AluOp::kAnd, kNothingFixed>(vm, op); }
void Line0Eori(Vm& vm, std::uint16_t op) { ImmediateLogicT<AluOp::kEor, kNothingFixed>(vm, op); }
void Line8Or(Vm& vm, std::uint16_t op) { Line8OrT<kNothingFixed>(vm, op); }
void LineCAndExg(Vm& vm, std::uint16_t op) { LineCAndExgT<kNothingFixed>(vm, op); }
void Line46Not(Vm& vm, std::uint16_t op) { Line46NotT<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
