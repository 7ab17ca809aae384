// The definition of the predecoded handlers: the templated handler of the
// family that the opcode map gives a shape's first byte, run with the shape's
// fixed bits, inside a chain that fetches and runs the next instruction
// itself. Only the generated translation units that instantiate one handler
// per shape include this, each with the handler header of its shapes' group
// (handler_groups.h); here the family handlers are only declared.
#pragma once

#include <cstdint>

#include "cpu/opcode_map.h"
#include "cpu/predecoded.h"
#include "cpu/private/alu.h"
#include "cpu/private/chained_handler.h"
#include "cpu/private/dispatch.h"
#include "cpu/private/fast_vm.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// The family handlers, defined in the handler headers.
template <AluOp kOp, FixedBits F, class V> void ImmediateLogicT(V& vm, std::uint16_t raw);
template <AluOp kOp, FixedBits F, class V> void Line0ArithmeticT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line0StaticBitT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void DynamicBitT(V& vm, std::uint16_t raw);
template <unsigned S, FixedBits F, class V> void MoveT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void LeaT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line42ClrT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line44T(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line46NotT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line48T(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line4AT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line4CMovemT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line4ET(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line5T(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void BraBsrT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void BccT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void MoveqT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void Line8OrT(V& vm, std::uint16_t raw);
template <AluOp kOp, FixedBits F, class V> void AddSubLineT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void HostServiceDispatchT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void ExtRtsT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void BsrT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void TstT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void MovemToMemoryT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void MovemToRegistersT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void LineBCmpEorT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void LineCAndExgT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void LineEWithMemoryT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void LineELongT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void LineFCallT(V& vm, std::uint16_t raw);

template <class V>
using BodyFor = void (*)(V& vm, std::uint16_t opcode);

// The templated handler of a family. The generic handlers of OpcodeTable are
// these templates with nothing fixed.
template <Family kFamily, FixedBits F, class V>
consteval BodyFor<V> FamilyHandler() {
  if constexpr (kFamily == Family::kOri) return &ImmediateLogicT<AluOp::kOr, F, V>;
  else if constexpr (kFamily == Family::kAndi) return &ImmediateLogicT<AluOp::kAnd, F, V>;
  else if constexpr (kFamily == Family::kSubi) return &Line0ArithmeticT<AluOp::kSub, F, V>;
  else if constexpr (kFamily == Family::kAddi) return &Line0ArithmeticT<AluOp::kAdd, F, V>;
  else if constexpr (kFamily == Family::kStaticBit) return &Line0StaticBitT<F, V>;
  else if constexpr (kFamily == Family::kEori) return &ImmediateLogicT<AluOp::kEor, F, V>;
  else if constexpr (kFamily == Family::kCmpi) return &Line0ArithmeticT<AluOp::kCmp, F, V>;
  else if constexpr (kFamily == Family::kDynamicBit) return &DynamicBitT<F, V>;
  else if constexpr (kFamily == Family::kMoveByte) return &MoveT<1, F, V>;
  else if constexpr (kFamily == Family::kMoveLong) return &MoveT<4, F, V>;
  else if constexpr (kFamily == Family::kMoveWord) return &MoveT<2, F, V>;
  else if constexpr (kFamily == Family::kLea) return &LeaT<F, V>;
  else if constexpr (kFamily == Family::kClr) return &Line42ClrT<F, V>;
  else if constexpr (kFamily == Family::kNegMoveToCcr) return &Line44T<F, V>;
  else if constexpr (kFamily == Family::kNot) return &Line46NotT<F, V>;
  else if constexpr (kFamily == Family::kSwapPeaExtMovem) return &Line48T<F, V>;
  else if constexpr (kFamily == Family::kNop4A) return &Line4AT<F, V>;
  else if constexpr (kFamily == Family::kMovemToRegisters) return &Line4CMovemT<F, V>;
  else if constexpr (kFamily == Family::kJumpReturn) return &Line4ET<F, V>;
  else if constexpr (kFamily == Family::kQuickSccDbcc) return &Line5T<F, V>;
  else if constexpr (kFamily == Family::kBraBsr) return &BraBsrT<F, V>;
  else if constexpr (kFamily == Family::kBcc) return &BccT<F, V>;
  else if constexpr (kFamily == Family::kMoveq) return &MoveqT<F, V>;
  else if constexpr (kFamily == Family::kOr) return &Line8OrT<F, V>;
  else if constexpr (kFamily == Family::kSub) return &AddSubLineT<AluOp::kSub, F, V>;
  else if constexpr (kFamily == Family::kHostService) return &HostServiceDispatchT<F, V>;
  else if constexpr (kFamily == Family::kRtsForm) return &ExtRtsT<F, V>;
  else if constexpr (kFamily == Family::kBsrForm) return &BsrT<F, V>;
  else if constexpr (kFamily == Family::kTst) return &TstT<F, V>;
  else if constexpr (kFamily == Family::kMovemToMemoryForm) return &MovemToMemoryT<F, V>;
  else if constexpr (kFamily == Family::kMovemToRegistersForm) return &MovemToRegistersT<F, V>;
  else if constexpr (kFamily == Family::kCmpEor) return &LineBCmpEorT<F, V>;
  else if constexpr (kFamily == Family::kAndExg) return &LineCAndExgT<F, V>;
  else if constexpr (kFamily == Family::kAdd) return &AddSubLineT<AluOp::kAdd, F, V>;
  else if constexpr (kFamily == Family::kShiftWithMemory) return &LineEWithMemoryT<F, V>;
  else if constexpr (kFamily == Family::kShiftLong) return &LineELongT<F, V>;
  else {
    static_assert(kFamily == Family::kLineF, "a family without a handler");
    return &LineFCallT<F, V>;
  }
}

// A predecoded handler runs its instruction and then, while `chain` lasts,
// runs the next one itself (from its cached entry, see dispatch.h), passing the PC, the CCR and the count
// on in registers. Dispatching from the end of every handler, rather than
// from one place in the cycle, also gives each handler's successor a branch
// of its own to be predicted by. The chain is short, so the stack stays
// bounded even where the call is not turned into a jump.
template <FixedBits F>
void ChainedHandler(Vm& vm, std::uint16_t raw, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain,
                    const DecodedEntry*) {
  FastVm fast(vm, pc, ccr, chain);
  constexpr BodyFor<FastVm> kBody = FamilyHandler<FamilyOf(F.pattern >> 8), F, FastVm>();
  kBody(fast, raw);
  if (fast.chain == 0) {
    fast.Sync();
    return;
  }
  return RunFrom(vm, fast.pc, fast.ccr, fast.chain - 1);
}

}  // namespace vexal::cpu
