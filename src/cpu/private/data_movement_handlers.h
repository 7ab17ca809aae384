// Data movement: MOVE, MOVEA, MOVEQ, LEA, PEA, CLR, SWAP, EXT and MOVEM, and
// the decoding of line 4 that leads to them. MOVE to CCR is with NEG
// (arithmetic), EXG with AND (logic) and this system's TST with the A-line
// (extension), in the group of the first byte that holds them.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/alu.h"
#include "cpu/private/fixed_bits.h"
#include "cpu/private/lea_handler.h"

namespace vexal::cpu {

namespace movement {

constexpr std::uint32_t SignExtendWord(std::uint64_t w) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(w)));
}

template <class V>
[[gnu::always_inline]] inline void Swap(V& vm, unsigned reg) {
  const std::uint32_t v = vm.Reg(reg);
  const std::uint32_t r = v << 16 | v >> 16;
  vm.SetReg(reg, r);
  vm.ccr = NzFlags<4>(r);
}

template <class V>
[[gnu::always_inline]] inline void Ext(V& vm, std::uint16_t op) {
  const unsigned reg = op & 7;
  if (op & 0x40) {
    const std::uint16_t low = vm.RegWord(reg);
    vm.SetReg(reg, SignExtendWord(low));
    vm.ccr = NzFlags<2>(low);
  } else {
    const std::uint8_t low = vm.RegByte(reg);
    vm.memory[4 * reg + 2] = (low & 0x80) ? 0xFF : 0x00;
    vm.ccr = NzFlags<1>(low);
  }
}

}  // namespace movement

template <unsigned S, FixedBits F, class V>
[[gnu::always_inline]] inline void MoveT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const std::uint16_t source = DecodeEa<S>(vm, EaField(op));
  const unsigned destination_mode = (op >> 6) & 7;
  const unsigned destination_register = RegisterField(op);
  if (destination_mode == 1) {
    // MOVEA: a word is sign-extended; a byte (no 68000 form) takes the four
    // bytes that end at the source, as a long would.
    return AddressRegisterForm<S == 2 ? 2 : 4, AluOp::kMove>(vm, destination_register, source);
  }
  const std::uint16_t destination = DecodeEa<S>(vm, destination_mode << 3 | destination_register);
  vm.ccr = Combine<S, AluOp::kMove>(vm, destination, source);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void MoveqT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const auto value = static_cast<std::uint32_t>(static_cast<std::int8_t>(op & 0xFF));
  vm.SetReg(RegisterField(op), value);
  vm.ccr = NzFlags<4>(value);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void PeaT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const std::uint16_t l = DecodeEa<4, true>(vm, EaField(op));
  const std::uint32_t address = static_cast<std::uint32_t>(vm.upper) << 16 |
                                static_cast<std::uint16_t>(l - 3);
  const std::uint32_t a7 = vm.Reg(kA7) - 4;
  vm.SetReg(kA7, a7);
  vm.Write32(static_cast<std::uint16_t>(a7), address);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line42ClrT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op)) return LeaT<F>(vm, op);
  WithSize(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    Store<S>(vm, DecodeEa<S>(vm, EaField(op)), 0);
    vm.ccr = ccr::Z;
  });
}

// Registers to memory, predecrement order. Registers are stored one at a
// time, so a store that lands in the register file is seen by later ones;
// An itself is stored as it was before the instruction.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void MovemToMemoryT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const unsigned base = kA0 + (op & 7);
  const bool long_size = op & 0x40;
  const std::uint16_t mask = vm.FetchWord();
  const std::uint32_t base_before = vm.Reg(base);
  auto address = static_cast<std::uint16_t>(base_before);
  unsigned count = 0;
  for (unsigned bit = 0; bit < 16; ++bit) {
    if (!((mask >> bit) & 1)) continue;
    const unsigned reg = 15 - bit;
    const std::uint32_t value = reg == base ? base_before : vm.Reg(reg);
    if (long_size) {
      address = static_cast<std::uint16_t>(address - 4);
      vm.Write32(address, value);
    } else {
      address = static_cast<std::uint16_t>(address - 2);
      vm.Write16(address, static_cast<std::uint16_t>(value));
    }
    ++count;
  }
  vm.SetReg(base, vm.Reg(base) - count * (long_size ? 4 : 2));
}

// Memory to registers, postincrement order. The base register is numbered by
// four bits (0..15) and is raised after the loads, also when it was loaded.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void MovemToRegistersT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const unsigned base = op & 15;
  const bool long_size = op & 0x40;
  const std::uint16_t mask = vm.FetchWord();
  auto address = vm.RegWord(base);
  unsigned count = 0;
  for (unsigned reg = 0; reg < 16; ++reg) {
    if (!((mask >> reg) & 1)) continue;
    if (long_size) {
      vm.SetReg(reg, vm.Read32(address));
      address = static_cast<std::uint16_t>(address + 4);
    } else {
      vm.SetReg(reg, movement::SignExtendWord(vm.Read16(address)));
      address = static_cast<std::uint16_t>(address + 2);
    }
    ++count;
  }
  vm.SetReg(base, vm.Reg(base) + count * (long_size ? 4 : 2));
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line48T(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op)) return LeaT<F>(vm, op);
  const bool register_direct = ((op >> 3) & 7) == 0;
  if ((op & 0x80) == 0) {
    if (register_direct) return movement::Swap(vm, op & 7);
    return PeaT<F>(vm, op);
  }
  if (register_direct) return movement::Ext(vm, op);
  MovemToMemoryT<F>(vm, op);
}

// First byte 0x4A, the 68000's TST line, does nothing and reads nothing more.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line4AT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op)) return LeaT<F>(vm, op);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line4CMovemT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op)) return LeaT<F>(vm, op);
  MovemToRegistersT<F>(vm, op);
}

}  // namespace vexal::cpu
