// Integer arithmetic and comparison: ADD, ADDA, ADDI, SUB, SUBA, SUBI, CMP,
// CMPA, CMPI and NEG (ADDQ and SUBQ are line 5's, in line5_handlers.h), with MOVE to CCR, which shares NEG's first
// byte. Carries and borrows run from the byte at L
// upwards; the carry or borrow out of the top byte is C, V is never set and
// X is always cleared.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/alu.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// Defined in lea_handler.h and bit_handlers.h; a shape names them only where
// it may run them (FixedBits::MaySet), so its unit needs only this header.
template <FixedBits F, class V> void LeaT(V& vm, std::uint16_t raw);
template <FixedBits F, class V> void DynamicBitT(V& vm, std::uint16_t raw);

namespace arithmetic {

template <AluOp kOp, class V>
[[gnu::always_inline]] inline void Immediate(V& vm, std::uint16_t op) {
  WithSize(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    const std::uint16_t immediate = DecodeEa<S>(vm, 0x3C);
    const std::uint16_t destination = DecodeEa<S>(vm, EaField(op));
    vm.ccr = Combine<S, kOp>(vm, destination, immediate);
  });
}

// CMPA: bit 8 gives the source size; a word is sign-extended and the whole
// address register takes part. Nothing is written, so the source can be
// read whole.
template <class V>
[[gnu::always_inline]] inline std::uint32_t AddressSource(V& vm, std::uint16_t op) {
  if (Bit8(op)) return static_cast<std::uint32_t>(Load<4>(vm, DecodeEa<4>(vm, EaField(op))));
  const auto word = static_cast<std::int16_t>(Load<2>(vm, DecodeEa<2>(vm, EaField(op))));
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(word));
}

template <AluOp kOp, class V>
[[gnu::always_inline]] inline void AddSubLine(V& vm, std::uint16_t op) {
  const unsigned reg = RegisterField(op);
  if (SizeCode(op) == 3) {
    // ADDA and SUBA: bit 8 gives the source size.
    if (Bit8(op)) return AddressRegisterForm<4, kOp>(vm, reg, DecodeEa<4>(vm, EaField(op)));
    return AddressRegisterForm<2, kOp>(vm, reg, DecodeEa<2>(vm, EaField(op)));
  }
  WithSize012(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    DataRegisterForm<S, kOp, kOp>(vm, op);
  });
}

}  // namespace arithmetic

template <AluOp kOp, FixedBits F, class V>
[[gnu::always_inline]] inline void Line0ArithmeticT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if constexpr (F.MaySet(0x100)) {
    if (Bit8(op)) return DynamicBitT<F>(vm, op);
  }
  arithmetic::Immediate<kOp>(vm, op);
}

template <AluOp kOp, FixedBits F, class V>
[[gnu::always_inline]] inline void AddSubLineT(V& vm, std::uint16_t raw) {
  arithmetic::AddSubLine<kOp>(vm, F.Apply(raw));
}

// Line 0xB: CMPA for size field 3, EOR for bit 8 set, otherwise CMP.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void LineBCmpEorT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const unsigned reg = RegisterField(op);
  if (SizeCode(op) == 3) {
    const std::uint32_t source = arithmetic::AddressSource(vm, op);
    const std::uint32_t a = vm.Reg(kA0 + reg);
    const std::uint32_t difference = a - source;
    vm.ccr = NzFlags<4>(difference) | (a < source ? ccr::C : 0);
    return;
  }
  WithSize012(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    DataRegisterForm<S, AluOp::kCmp, AluOp::kEor>(vm, op);
  });
}

// NEG: C is set whenever the result is not zero.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void NegT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  WithSize012(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    const std::uint16_t l = DecodeEa<S>(vm, EaField(op));
    const std::uint64_t result = (0 - Load<S>(vm, l)) & kSizeMask<S>;
    Store<S>(vm, l, result);
    vm.ccr = NzFlags<S>(result) | (result != 0 ? ccr::C : 0);
  });
}

// First byte 0x44: NEG, or MOVE to CCR for size field 3.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void Line44T(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if constexpr (F.MaySet(0x100)) {
    if (Bit8(op)) return LeaT<F>(vm, op);
  }
  if (SizeCode(op) == 3) {
    // MOVE to CCR: all eight bits of the source word's low byte.
    vm.ccr = vm.memory[DecodeEa<2>(vm, EaField(op))];
    return;
  }
  NegT<F>(vm, op);
}

}  // namespace vexal::cpu
