// OpcodeTable: 128 handlers, indexed by the opcode's first byte shifted right
// by one, so the first bytes 2i and 2i+1 share entry i. Each entry is the
// generic handler of the family that the opcode map gives the even byte;
// where the odd byte's family differs, that handler tests bit 8 itself.
#pragma once

#include <array>

#include "cpu/handlers.h"
#include "cpu/opcode_map.h"

namespace vexal::cpu {

inline constexpr std::size_t kOpcodeTableSize = 128;

constexpr Handler GenericHandler(Family family) {
  switch (family) {
    case Family::kOri: return Line0Ori;
    case Family::kAndi: return Line0Andi;
    case Family::kSubi: return Line0Subi;
    case Family::kAddi: return Line0Addi;
    case Family::kStaticBit: return Line0StaticBit;
    case Family::kEori: return Line0Eori;
    case Family::kCmpi: return Line0Cmpi;
    case Family::kDynamicBit: return DynamicBit;
    case Family::kMoveByte: return MoveByte;
    case Family::kMoveLong: return MoveLong;
    case Family::kMoveWord: return MoveWord;
    case Family::kLea: return Lea;
    case Family::kClr: return Line42Clr;
    case Family::kNegMoveToCcr: return Line44;
    case Family::kNot: return Line46Not;
    case Family::kSwapPeaExtMovem: return Line48;
    case Family::kNop4A: return Line4A;
    case Family::kMovemToRegisters: return Line4CMovem;
    case Family::kJumpReturn: return Line4E;
    case Family::kQuickSccDbcc: return Line5;
    case Family::kBraBsr: return BraBsr;
    case Family::kBcc: return Bcc;
    case Family::kMoveq: return Moveq;
    case Family::kOr: return Line8Or;
    case Family::kSub: return Line9Sub;
    case Family::kHostService: return HostServiceDispatch;
    case Family::kRtsForm: return ExtRts;
    case Family::kBsrForm: return ExtBsr;
    case Family::kTst: return ExtTst;
    case Family::kMovemToMemoryForm: return ExtMovemToMemory;
    case Family::kMovemToRegistersForm: return ExtMovemToRegisters;
    case Family::kCmpEor: return LineBCmpEor;
    case Family::kAndExg: return LineCAndExg;
    case Family::kAdd: return LineDAdd;
    case Family::kShiftWithMemory: return LineEWithMemory;
    case Family::kShiftLong: return LineELong;
    case Family::kLineF: return LineFCall;
  }
  return nullptr;
}

inline constexpr std::array<Handler, kOpcodeTableSize> OpcodeTable = [] {
  std::array<Handler, kOpcodeTableSize> table{};
  for (unsigned i = 0; i < kOpcodeTableSize; ++i) table[i] = GenericHandler(FamilyOf(2 * i));
  return table;
}();

}  // namespace vexal::cpu
