// Single-bit instructions BTST, BCHG, BCLR, BSET. On a data register the
// operand is all 32 bits; on anything else (an address register included) it
// is one byte. Only Z changes in the CCR.
#include "cpu/effective_address.h"
#include "cpu/handlers.h"

namespace vexal::cpu {
namespace {

void BitOperation(Vm& vm, std::uint16_t op, unsigned bit_number) {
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

}  // namespace

// First byte 0x08: the bit number is the low byte of the word after the
// opcode, read before the EA's own extension words.
void Line0StaticBit(Vm& vm, std::uint16_t op) {
  if (Bit8(op)) return DynamicBit(vm, op);
  const unsigned bit_number = vm.FetchWord() & 0xFF;
  BitOperation(vm, op, bit_number);
}

// Odd first bytes of line 0, and 0x0E: the bit number is in D(bits 11..9).
// The 68000's MOVEP encodings land here with EA mode 1.
void DynamicBit(Vm& vm, std::uint16_t op) {
  BitOperation(vm, op, vm.RegByte(RegisterField(op)));
}

}  // namespace vexal::cpu
