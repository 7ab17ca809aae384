// The shape of an opcode: the bits its predecoded handler takes as fixed.
// This is the one statement of the rule; the table of predecoded handlers
// and the generator that instantiates one handler per shape both use it.
#pragma once

#include <cstdint>

#include "cpu/opcode_map.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// The bits of `op` that stay run-time values in its predecoded handler. The
// handler reads them from the opcode word, so this choice decides only how
// far the handler is specialised; what must hold is that the handler of the
// family of a shape's first byte runs every opcode of the shape as that
// opcode's own generic handler does.
constexpr std::uint16_t RuntimeBits(std::uint16_t op) {
  const unsigned first = op >> 8;
  const std::uint16_t ea_register = ((op >> 3) & 7) == 7 ? 0 : 0x0007;
  const unsigned size = (op >> 6) & 3;
  switch (op >> 12) {
    case 0x0:
    case 0x4:
      // An odd first byte names a register in bits 11..9 (dynamic bit, LEA).
      return static_cast<std::uint16_t>(((first & 1) ? 0x0E00 : 0) | ea_register);
    case 0x1:
    case 0x2:
    case 0x3:
      return static_cast<std::uint16_t>(ea_register | (((op >> 6) & 7) == 7 ? 0 : 0x0E00));
    case 0x5:
      // Size field 3 keeps its condition in bits 11..8.
      return static_cast<std::uint16_t>((size == 3 ? 0 : 0x0E00) | ea_register);
    case 0x6:
      return 0x00FF;
    case 0x7:
    case 0xF:
      return 0x0FFF;
    case 0xA:
      return FamilyOf(first) == Family::kTst ? ea_register : 0x00FF;
    case 0xE:
      if (size != 3) return 0x0E07;
      // Bit 11 tells the memory form from the long shifts.
      return FamilyOf(first) == Family::kShiftWithMemory ? ea_register : 0x0607;
    default:  // lines 8, 9, B, C, D
      return static_cast<std::uint16_t>(0x0E00 | ea_register);
  }
}

constexpr FixedBits FixedBitsFor(std::uint16_t op) {
  const auto mask = static_cast<std::uint16_t>(~RuntimeBits(op));
  return {static_cast<std::uint16_t>(op & mask), mask};
}

}  // namespace vexal::cpu
