// Program flow: BRA, BSR, Bcc, JMP, JSR, RTS and the rest of the 0x4E line
// (DBcc and Scc are in line5_handlers.h). Nothing here writes the condition codes.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/conditions.h"
#include "cpu/private/effective_address.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// Defined in lea_handler.h; a shape names it only where it may run it
// (FixedBits::MaySet), so its unit needs only this header.
template <FixedBits F, class V> void LeaT(V& vm, std::uint16_t raw);

namespace flow {

// A return address is a 32-bit stack entry with upper word 0; pushing lowers
// all 32 bits of A7 by 4 first.
template <class V>
[[gnu::always_inline]] inline void Push(V& vm, std::uint16_t address) {
  const std::uint32_t a7 = vm.Reg(kA7) - 4;
  vm.SetReg(kA7, a7);
  vm.Write32(static_cast<std::uint16_t>(a7), address);
}

// Only the low word of the popped entry is used.
template <class V>
[[gnu::always_inline]] inline std::uint16_t Pop(V& vm) {
  const std::uint32_t a7 = vm.Reg(kA7);
  vm.SetReg(kA7, a7 + 4);
  return vm.Read16(static_cast<std::uint16_t>(a7 + 2));
}

}  // namespace flow

// BSR: a second byte of 0 means a displacement word follows; the target is
// counted from the word after the opcode either way.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void BsrT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const std::uint16_t base = vm.pc;
  auto displacement = static_cast<std::int16_t>(static_cast<std::int8_t>(op & 0xFF));
  if (displacement == 0) displacement = static_cast<std::int16_t>(vm.FetchWord());
  flow::Push(vm, vm.pc);
  vm.pc = static_cast<std::uint16_t>(base + displacement);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void BraBsrT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op)) return BsrT<F>(vm, op);
  const std::uint16_t base = vm.pc;
  auto displacement = static_cast<std::int16_t>(static_cast<std::int8_t>(op & 0xFF));
  if (displacement == 0) displacement = static_cast<std::int16_t>(vm.Read16(base));
  vm.pc = static_cast<std::uint16_t>(base + displacement);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void BccT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const bool taken = TestCondition(op >> 8, vm.ccr);
  const std::uint16_t base = vm.pc;
  const auto d8 = static_cast<std::int8_t>(op & 0xFF);
  if (d8 != 0) {
    if (taken) vm.pc = static_cast<std::uint16_t>(base + d8);
    return;
  }
  vm.pc = taken ? static_cast<std::uint16_t>(base + static_cast<std::int16_t>(vm.Read16(base)))
                : static_cast<std::uint16_t>(base + 2);
}

// First byte 0x4E: JSR, JMP, RTS, or nothing, by bits 7, 6 and 2 of the
// second byte. JSR and JMP go to the locator of a byte-sized decode, which is
// the address itself, with any mode's side effects.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line4ET(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if constexpr (F.MaySet(0x100)) {
    if (Bit8(op)) return LeaT<F>(vm, op);
  }
  if (op & 0x80) {
    const std::uint16_t target = DecodeEa<1>(vm, EaField(op));
    if ((op & 0x40) == 0) flow::Push(vm, vm.pc);
    vm.pc = target;
    return;
  }
  if (op & 0x04) vm.pc = flow::Pop(vm);
}

}  // namespace vexal::cpu
