// OpcodeTable: 128 handlers, indexed by the opcode's first byte shifted right
// by one, so the first bytes 2i and 2i+1 share entry i. Handlers whose
// instruction depends on bit 8 test it themselves.
#pragma once

#include <array>

#include "cpu/handlers.h"

namespace vexal::cpu {

inline constexpr std::size_t kOpcodeTableSize = 128;

// The handler that the opcode map chooses for first bytes 2i and 2i+1.
constexpr Handler OpcodeTableEntry(unsigned i) {
  const unsigned first = 2 * i;
  switch (first >> 4) {
    case 0x0:
      switch (first) {
        case 0x00: return Line0Ori;
        case 0x02: return Line0Andi;
        case 0x04: return Line0Subi;
        case 0x06: return Line0Addi;
        case 0x08: return Line0StaticBit;
        case 0x0A: return Line0Eori;
        case 0x0C: return Line0Cmpi;
        default: return DynamicBit;  // 0x0E and 0x0F: bit number in D7
      }
    case 0x1: return MoveByte;
    case 0x2: return MoveLong;
    case 0x3: return MoveWord;
    case 0x4:
      switch (first) {
        case 0x40: return Lea;
        case 0x42: return Line42Clr;
        case 0x44: return Line44;
        case 0x46: return Line46Not;
        case 0x48: return Line48;
        case 0x4A: return Line4A;
        case 0x4C: return Line4CMovem;
        default: return Line4E;
      }
    case 0x5: return Line5;
    case 0x6: return first == 0x60 ? BraBsr : Bcc;
    case 0x7: return Moveq;
    case 0x8: return Line8Or;
    case 0x9: return Line9Sub;
    case 0xA:
      switch (first) {
        case 0xA2: return ExtRts;
        case 0xA4: return ExtBsr;
        case 0xA6: return ExtTst;
        case 0xA8: return ExtMovemToMemory;
        case 0xAA: return ExtMovemToRegisters;
        default: return HostServiceDispatch;  // 0xA0, 0xA1, 0xAC..0xAF
      }
    case 0xB: return LineBCmpEor;
    case 0xC: return LineCAndExg;
    case 0xD: return LineDAdd;
    case 0xE: return first < 0xE8 ? LineEWithMemory : LineELong;
    default: return LineFCall;
  }
}

inline constexpr std::array<Handler, kOpcodeTableSize> OpcodeTable = [] {
  std::array<Handler, kOpcodeTableSize> table{};
  for (unsigned i = 0; i < kOpcodeTableSize; ++i) table[i] = OpcodeTableEntry(i);
  return table;
}();

}  // namespace vexal::cpu
