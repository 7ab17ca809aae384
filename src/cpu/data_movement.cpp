// The generic data-movement handlers: nothing of the opcode is fixed.
#include "cpu/private/data_movement_handlers.h"

namespace vexal::cpu {

// Forwards each opcode group to a template that decodes op as it runs, the form Step uses to trace
// one instruction.
void MoveByte(Vm& vm, std::uint16_t op) { MoveT<1, kNothingFixed>(vm, op); }
void MoveWord(Vm& vm, std::uint16_t op) { MoveT<2, kNothingFixed>(vm, op); }
// The first argument counts bytes and is not the opcode's size field: a long move such as 0x2001
// has 2 in bits 13..12, yet passes 4.
void MoveLong(Vm& vm, std::uint16_t op) { MoveT<4, kNothingFixed>(vm, op); }
void Moveq(Vm& vm, std::uint16_t op) { MoveqT<kNothingFixed>(vm, op); }
void Lea(Vm& vm, std::uint16_t op) { LeaT<kNothingFixed>(vm, op); }
void Line42Clr(Vm& vm, std::uint16_t op) { Line42ClrT<kNothingFixed>(vm, op); }
void Line48(Vm& vm, std::uint16_t op) { Line48T<kNothingFixed>(vm, op); }
void Line4A(Vm& vm, std::uint16_t op) { Line4AT<kNothingFixed>(vm, op); }
void Line4CMovem(Vm& vm, std::uint16_t op) { Line4CMovemT<kNothingFixed>(vm, op); }

}  // namespace vexal::cpu
