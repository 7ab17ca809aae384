// Line 5: ADDQ and SUBQ, and Scc and DBcc for size field 3. A group of its
// own (handler_groups.h), apart from arithmetic and program flow.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/alu.h"
#include "cpu/private/conditions.h"
#include "cpu/private/effective_address.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// Line 5 with size field 3: DBcc for EA mode 1, Scc for every other mode.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void SccDbccT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const unsigned condition = (op >> 8) & 15;
  if (((op >> 3) & 7) == 1) {
    const std::uint16_t displacement_word = vm.pc;
    const unsigned reg = op & 7;
    if (!TestCondition(condition, vm.ccr)) {
      const auto count = static_cast<std::uint16_t>(vm.RegWord(reg) - 1);
      vm.SetRegWord(reg, count);
      if (count != 0xFFFF) {
        vm.pc = static_cast<std::uint16_t>(
            displacement_word + static_cast<std::int16_t>(vm.Read16(displacement_word)));
        return;
      }
    }
    vm.pc = static_cast<std::uint16_t>(displacement_word + 2);
    return;
  }
  const std::uint16_t l = DecodeEa<1>(vm, EaField(op));
  vm.memory[l] = TestCondition(condition, vm.ccr) ? 0xFF : 0x00;
}


// ADDQ and SUBQ, or Scc and DBcc for size field 3. On an address register the
// quick data goes into all 32 bits and the CCR is left alone.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line5T(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (SizeCode(op) == 3) return SccDbccT<F>(vm, op);
  const unsigned data = ((RegisterField(op) + 7) & 7) + 1;
  if (((op >> 3) & 7) == 1) {
    const unsigned reg = kA0 + (op & 7);
    const std::uint32_t a = vm.Reg(reg);
    vm.SetReg(reg, Bit8(op) ? a - data : a + data);
    return;
  }
  WithSize012(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    const std::uint16_t destination = DecodeEa<S>(vm, EaField(op));
    vm.ccr = Bit8(op) ? CombineValue<S, AluOp::kSub>(vm, destination, data)
                      : CombineValue<S, AluOp::kAdd>(vm, destination, data);
  });
}

}  // namespace vexal::cpu
