// The handlers of the cached entries that carry operands of their own: a
// compare fused with the Bcc or DBcc after it, its target, condition and
// counter decoded in advance, the same for an operation between two data
// registers, and an immediate into a data register. Each does what the
// predecoded handlers of the same opcodes do, in the same order; a test runs
// every opcode word through both.
#pragma once

#include <cstdint>

#include "cpu/decoded_cache.h"
#include "cpu/private/alu.h"
#include "cpu/private/conditions.h"
#include "cpu/private/dispatch.h"
#include "cpu/private/fast_vm.h"

namespace vexal::cpu::decoded {

// Ends the chain or runs the next instruction; `chain` counts the
// instructions still allowed after the one just run.
[[gnu::always_inline]] inline void GoOn(Vm& vm, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain) {
  if (chain == 0) {
    vm.pc = pc;
    vm.ccr = ccr;
    vm.chain = 0;
    return;
  }
  return RunFrom(vm, pc, ccr, chain - 1);
}

// Conditions that never hold here (F, VC, VS): a DBcc on them always counts.
constexpr bool NeverHolds(unsigned condition) { return kConditionMasks[condition & 15] == 0; }

constexpr unsigned ConditionOf(const DecodedEntry& entry) { return entry.branch & 15; }
constexpr unsigned CounterOf(const DecodedEntry& entry) { return entry.branch >> 4; }

enum class FusedBranch { kBcc, kDbcc, kDbf };

// The branch of an entry, with the condition codes `ccr`: where the program
// goes on. A DBcc whose condition does not hold counts down its register.
template <FusedBranch kBranch>
[[gnu::always_inline]] inline std::uint16_t BranchFrom(Vm& vm, const DecodedEntry& entry, std::uint8_t ccr) {
  if constexpr (kBranch == FusedBranch::kBcc) {
    return TestCondition(ConditionOf(entry), ccr) ? entry.target : entry.next;
  } else {
    if (kBranch == FusedBranch::kDbf || !TestCondition(ConditionOf(entry), ccr)) {
      const auto count = static_cast<std::uint16_t>(vm.RegWord(CounterOf(entry)) - 1);
      vm.SetRegWord(CounterOf(entry), count);
      if (count != 0xFFFF) return entry.target;
    }
    return entry.next;
  }
}

// CMP <ea>,Dn or CMPI #,Dn (source mode 7: the immediate), and the branch
// after it. The compare runs as its predecoded handler does, and cannot end
// the run or write memory; the branch takes the condition codes the compare
// has just set. When the chain has no room for the branch, the compare runs
// alone. A DBcc back to the compare (kLoop) goes round here, while the
// chain lasts: nothing in the loop writes memory above the registers, so
// its bytes stay those decoded.
template <unsigned S, unsigned kSourceMode, FusedBranch kBranch, bool kLoop>
void CompareAndBranch(Vm& vm, std::uint16_t opcode, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain,
                      const DecodedEntry* from) {
  const DecodedEntry& entry = *from;
  const auto start = static_cast<std::uint16_t>(pc - 2);
  FastVm fast(vm, pc, ccr, 0);
  const unsigned source_ea = kSourceMode == 7 ? 0x3C : kSourceMode << 3 | (opcode & 7);
  const auto data_register = static_cast<std::uint16_t>(4 * entry.reg + 3);
  std::uint32_t left = chain;  // instructions allowed after the compare
  for (;;) {
    const std::uint16_t source = DecodeEa<S>(fast, source_ea);
    const std::uint8_t flags = Combine<S, AluOp::kCmp>(fast, data_register, source);
    if (left == 0) {
      fast.ccr = flags;
      fast.Sync();
      return;
    }
    const std::uint16_t next = BranchFrom<kBranch>(vm, entry, flags);
    --left;
    if constexpr (kLoop) {
      if (next == start && left != 0) [[likely]] {
        --left;
        fast.pc = pc;
        continue;
      }
    }
    return GoOn(vm, next, flags, left);
  }
}

// OR, SUB, AND or ADD Dm,Dn, or EOR Dn,Dm (kIntoEa), and the branch after
// it. The operation writes nothing but a data register, so the branch's
// bytes stay those decoded.
template <AluOp kOp, unsigned S, bool kIntoEa, FusedBranch kBranch>
void RegisterOpAndBranch(Vm& vm, std::uint16_t opcode, std::uint16_t pc, std::uint8_t, std::uint32_t chain,
                         const DecodedEntry* from) {
  const auto register_field = static_cast<std::uint16_t>(4 * ((opcode >> 9) & 7) + 3);
  const auto ea_register = static_cast<std::uint16_t>(4 * (opcode & 7) + 3);
  const std::uint8_t flags = kIntoEa ? Combine<S, kOp>(vm, ea_register, register_field)
                                     : Combine<S, kOp>(vm, register_field, ea_register);
  if (chain == 0) {
    vm.pc = pc;
    vm.ccr = flags;
    vm.chain = 0;
    return;
  }
  GoOn(vm, BranchFrom<kBranch>(vm, *from, flags), flags, chain - 1);
}

// ORI, ANDI, EORI, SUBI, ADDI and CMPI #,Dn, the immediate decoded in
// advance: a word's or byte's in `target`, a long's in `next` (high word)
// and `target`. The immediate lies above the registers, so it cannot overlap
// the data register as the byte chain would care.
template <AluOp kOp, unsigned S>
void ImmediateToRegister(Vm& vm, std::uint16_t opcode, std::uint16_t pc, std::uint8_t, std::uint32_t chain,
                         const DecodedEntry* from) {
  const std::uint32_t value = S == 4 ? static_cast<std::uint32_t>(from->next) << 16 | from->target : from->target;
  const auto data_register = static_cast<std::uint16_t>(4 * (opcode & 7) + 3);
  const std::uint8_t flags = CombineValue<S, kOp>(vm, data_register, value & kSizeMask<S>);
  GoOn(vm, static_cast<std::uint16_t>(pc + (S == 4 ? 4 : 2)), flags, chain);
}

}  // namespace vexal::cpu::decoded
