// The generic arithmetic handlers: nothing of the opcode is fixed.
#include "cpu/private/arithmetic_handlers.h"
#include "cpu/private/bit_handlers.h"
#include "cpu/private/lea_handler.h"
#include "cpu/private/line5_handlers.h"

namespace vexal::cpu {

// Each handler picks its operation by template argument and leaves size, mode and registers to be
// read from op at run time. Step runs such generic handlers, which must agree with RunCycle's
// specialised ones on every opcode word.
void Line0Subi(Vm& vm, std::uint16_t op) { Line0ArithmeticT<AluOp::kSub, kNothingFixed>(vm, op); }
void Line0Addi(Vm& vm, std::uint16_t op) { Line0ArithmeticT<AluOp::kAdd, kNothingFixed>(vm, op); }
void Line0Cmpi(Vm& vm, std::uint16_t op) { Line0ArithmeticT<AluOp::kCmp, kNothingFixed>(vm, op); }
void Line44(Vm& vm, std::uint16_t op) { Line44T<kNothingFixed>(vm, op); }
void Line5(Vm& vm, std::uint16_t op) { Line5T<kNothingFixed>(vm, op); }
void Line9Sub(Vm& vm, std::uint16_t op) { AddSubLineT<AluOp::kSub, kNothingFixed>(vm, op); }
void LineDAdd(Vm& vm, std::uint16_t op) { AddSubLineT<AluOp::kAdd, kNothingFixed>(vm, op); }
// Bit 8 has to be tested inside the handler: OpcodeTable is indexed by opcode >> 9, so 0xB040
// (CMP) and 0xB140 (EOR) both give 88.
void LineBCmpEor(Vm& vm, std::uint16_t op) { LineBCmpEorT<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
