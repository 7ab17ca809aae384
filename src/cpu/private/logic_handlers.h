// Logic: AND, OR, EOR and NOT with their immediate and to-CCR forms. Every
// form sets NZ and clears X, V and C. Lines 8 and 0xC do not divert size
// field 3: the 68000's divide and multiply encodings run as OR and AND on six
// bytes.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/alu.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// Defined in lea_handler.h and bit_handlers.h; a shape names them only where
// it may run them (FixedBits::MaySet), so its unit needs only this header.
template <FixedBits F, class V> void LeaT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void DynamicBitT(V& vm, std::uint16_t raw);

namespace logic {

template <AluOp kOp>
[[gnu::always_inline]] inline std::uint8_t CcrOp(std::uint8_t ccr_byte, std::uint8_t value) {
  if constexpr (kOp == AluOp::kOr) return ccr_byte | value;
  else if constexpr (kOp == AluOp::kAnd) return ccr_byte & value;
  else return ccr_byte ^ value;
}

template <AluOp kOp, class V>
[[gnu::always_inline]] inline void RegisterLogic(V& vm, std::uint16_t op) {
  WithSize(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) { DataRegisterForm<S, kOp, kOp>(vm, op); });
}

}  // namespace logic

// ORI, ANDI, EORI: second byte 0x3C combines the immediate word's low byte
// into all eight CCR bits; anything else, the 68000's status-register forms
// included, is the general rule with the immediate read first.
template <AluOp kOp, FixedBits F, class V>
[[gnu::always_inline]] inline void ImmediateLogicT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if constexpr (F.MaySet(0x100)) {
    if (Bit8(op)) return DynamicBitT<F>(vm, op);
  }
  if ((op & 0xFF) == 0x3C) {
    vm.ccr = logic::CcrOp<kOp>(vm.ccr, static_cast<std::uint8_t>(vm.FetchWord()));
    return;
  }
  WithSize(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    const std::uint16_t immediate = DecodeEa<S>(vm, 0x3C);
    const std::uint16_t destination = DecodeEa<S>(vm, EaField(op));
    vm.ccr = Combine<S, kOp>(vm, destination, immediate);
  });
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line8OrT(V& vm, std::uint16_t raw) {
  logic::RegisterLogic<AluOp::kOr>(vm, F.Apply(raw));
}

// EXG: odd first bytes 0xC1..0xCF with EA mode 0 or 1.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void ExgT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  unsigned x = RegisterField(op);
  unsigned y = op & 7;
  if (((op >> 3) & 7) == 1) {
    y += kA0;
    if ((op & 0x80) == 0) x += kA0;
  }
  const std::uint32_t vx = vm.Reg(x);
  vm.SetReg(x, vm.Reg(y));
  vm.SetReg(y, vx);
}

// Bit 8 set with EA mode 0 or 1 is EXG (the 68000's ABCD and EXG, and a
// MULS on a register).
template <FixedBits F, class V>
[[gnu::always_inline]] inline void LineCAndExgT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (Bit8(op) && ((op >> 3) & 7) <= 1) return ExgT<F>(vm, op);
  logic::RegisterLogic<AluOp::kAnd>(vm, op);
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line46NotT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if constexpr (F.MaySet(0x100)) {
    if (Bit8(op)) return LeaT<F>(vm, op);
  }
  WithSize(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    const std::uint16_t l = DecodeEa<S>(vm, EaField(op));
    const std::uint64_t result = ~Load<S>(vm, l) & kSizeMask<S>;
    Store<S>(vm, l, result);
    vm.ccr = NzFlags<S>(result);
  });
}

}  // namespace vexal::cpu
