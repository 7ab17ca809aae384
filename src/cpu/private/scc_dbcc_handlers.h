// Scc and DBcc: line 5 with size field 3. Line 5's handler, with ADDQ and
// SUBQ, is arithmetic's; these are apart so that it needs nothing else of
// program flow.
#pragma once

#include "cpu/handlers.h"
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


}  // namespace vexal::cpu
