// The instruction handlers. Each is entered by the instruction cycle with the
// opcode word fetched and the PC on the word after it; it consumes its own
// extension words and leaves the PC on the next instruction.
#pragma once

#include <cstdint>

#include "cpu/vm.h"

namespace vexal::cpu {

using Handler = void (*)(Vm& vm, std::uint16_t opcode);

// Opcode fields, named as in the 68000 manuals.
constexpr unsigned RegisterField(std::uint16_t op) { return (op >> 9) & 7; }  // bits 11..9
constexpr unsigned SizeCode(std::uint16_t op) { return (op >> 6) & 3; }       // bits 7..6
constexpr unsigned EaField(std::uint16_t op) { return op & 0x3F; }            // bits 5..0
constexpr bool Bit8(std::uint16_t op) { return (op & 0x100) != 0; }

// Line 0: immediate, bit operations (logic.cpp, arithmetic.cpp, bits.cpp).
void Line0Ori(Vm& vm, std::uint16_t op);
void Line0Andi(Vm& vm, std::uint16_t op);
void Line0Subi(Vm& vm, std::uint16_t op);
void Line0Addi(Vm& vm, std::uint16_t op);
void Line0StaticBit(Vm& vm, std::uint16_t op);
void Line0Eori(Vm& vm, std::uint16_t op);
void Line0Cmpi(Vm& vm, std::uint16_t op);
void DynamicBit(Vm& vm, std::uint16_t op);

// Lines 1..3 and 7: moves (data_movement.cpp).
void MoveByte(Vm& vm, std::uint16_t op);
void MoveWord(Vm& vm, std::uint16_t op);
void MoveLong(Vm& vm, std::uint16_t op);
void Moveq(Vm& vm, std::uint16_t op);

// Line 4 (data_movement.cpp, arithmetic.cpp for 0x44, logic.cpp for 0x46,
// flow.cpp for 0x4E).
void Lea(Vm& vm, std::uint16_t op);
void Line42Clr(Vm& vm, std::uint16_t op);
void Line44(Vm& vm, std::uint16_t op);
void Line46Not(Vm& vm, std::uint16_t op);
void Line48(Vm& vm, std::uint16_t op);
void Line4A(Vm& vm, std::uint16_t op);
void Line4CMovem(Vm& vm, std::uint16_t op);
void Line4E(Vm& vm, std::uint16_t op);

// Line 5 (arithmetic.cpp), line 6 (flow.cpp).
void Line5(Vm& vm, std::uint16_t op);
void BraBsr(Vm& vm, std::uint16_t op);
void Bcc(Vm& vm, std::uint16_t op);

// Lines 8, 9, B, C, D (logic.cpp, arithmetic.cpp).
void Line8Or(Vm& vm, std::uint16_t op);
void Line9Sub(Vm& vm, std::uint16_t op);
void LineBCmpEor(Vm& vm, std::uint16_t op);
void LineCAndExg(Vm& vm, std::uint16_t op);
void LineDAdd(Vm& vm, std::uint16_t op);

// Line E (shifts.cpp).
void LineEWithMemory(Vm& vm, std::uint16_t op);  // first bytes 0xE0..0xE7
void LineELong(Vm& vm, std::uint16_t op);        // first bytes 0xE8..0xEF

// Line A and line F (extension.cpp).
void HostServiceDispatch(Vm& vm, std::uint16_t op);
void ExtRts(Vm& vm, std::uint16_t op);
void ExtBsr(Vm& vm, std::uint16_t op);
void ExtTst(Vm& vm, std::uint16_t op);
void ExtMovemToMemory(Vm& vm, std::uint16_t op);
void ExtMovemToRegisters(Vm& vm, std::uint16_t op);
void LineFCall(Vm& vm, std::uint16_t op);

}  // namespace vexal::cpu
