// Single-bit instructions BTST, BCHG, BCLR, BSET. On a data register the
// operand is all 32 bits; on anything else (an address register included) it
// is one byte. Only Z changes in the CCR.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/effective_address.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {
namespace bits {

template <class V>
[[gnu::always_inline]] inline void BitOperation(V& vm, std::uint16_t op, unsigned bit_number) {
  const std::uint16_t l = DecodeEa<1>(vm, EaField(op));
  std::uint16_t address = l;
  if (((op >> 3) & 7) == 0) {
    bit_number &= 31;
    address = static_cast<std::uint16_t>(l - (bit_number >> 3));
  }
  const auto mask = static_cast<std::uint8_t>(1u << (bit_number & 7));
  std::uint8_t& byte = vm.memory[address];
  vm.ccr = (byte & mask) ? vm.ccr & static_cast<std::uint8_t>(~ccr::Z) : vm.ccr | ccr::Z;
  switch ((op >> 6) & 3) {
    case 1: byte ^= mask; break;
    case 2: byte &= static_cast<std::uint8_t>(~mask); break;
    case 3: byte |= mask; break;
    default: break;
  }
}

}  // namespace bits

// Odd first bytes of line 0, and 0x0E: the bit number is in D(bits 11..9).
// The 68000's MOVEP encodings land here with EA mode 1.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void DynamicBitT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  bits::BitOperation(vm, op, vm.RegByte(RegisterField(op)));
}

// First byte 0x08: the bit number is the low byte of the word after the
// opcode, read before the EA's own extension words.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line0StaticBitT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op)) return DynamicBitT<F>(vm, op);
  const unsigned bit_number = vm.FetchWord() & 0xFF;
  bits::BitOperation(vm, op, bit_number);
}

}  // namespace vexal::cpu
