// Shifts and rotates. The register form shifts a data register's low byte,
// word or long by 1..8 or by a register count modulo 64; the memory form
// shifts a word by one. X is never read: ROXL shifts like LSL and ROXR
// rotates like ROR in the register form.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/alu.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {
namespace shifts {

struct Shifted {
  std::uint64_t value;
  bool carry;
};

enum class ShiftKind { kAsr, kAsl, kLsr, kLsl, kRor, kRol };

template <unsigned S>
[[gnu::always_inline]] inline Shifted Shift(ShiftKind kind, std::uint64_t v, unsigned count) {
  constexpr unsigned kWidth = 8 * S;
  constexpr std::uint64_t kMask = kSizeMask<S>;
  switch (kind) {
    case ShiftKind::kAsl:
    case ShiftKind::kLsl:
      if (count > kWidth) return {0, false};
      return {(v << count) & kMask, ((v >> (kWidth - count)) & 1) != 0};
    case ShiftKind::kLsr:
      if (count > kWidth) return {0, false};
      return {v >> count, ((v >> (count - 1)) & 1) != 0};
    case ShiftKind::kAsr: {
      const bool negative = (v >> (kWidth - 1)) & 1;
      if (count >= kWidth) return {negative ? kMask : 0, negative};
      const std::uint64_t fill = negative ? (kMask << (kWidth - count)) & kMask : 0;
      return {(v >> count) | fill, ((v >> (count - 1)) & 1) != 0};
    }
    case ShiftKind::kRor: {
      const unsigned k = count % kWidth;
      const std::uint64_t r = k == 0 ? v : ((v >> k) | (v << (kWidth - k))) & kMask;
      return {r, ((r >> (kWidth - 1)) & 1) != 0};
    }
    default: {
      const unsigned k = count % kWidth;
      const std::uint64_t r = k == 0 ? v : ((v << k) | (v >> (kWidth - k))) & kMask;
      return {r, (r & 1) != 0};
    }
  }
}

// Type in bits 4..3 (arithmetic, logical, through X, rotate), direction in
// bit 8 (set is left).
constexpr ShiftKind RegisterShiftKind(std::uint16_t op) {
  const bool left = op & 0x100;
  switch ((op >> 3) & 3) {
    case 0: return left ? ShiftKind::kAsl : ShiftKind::kAsr;
    case 1: return left ? ShiftKind::kLsl : ShiftKind::kLsr;
    case 2: return left ? ShiftKind::kLsl : ShiftKind::kRor;
    default: return left ? ShiftKind::kRol : ShiftKind::kRor;
  }
}

template <unsigned S, class V>
[[gnu::always_inline]] inline void ShiftRegister(V& vm, std::uint16_t op) {
  unsigned count;
  if (op & 0x20) {
    count = vm.RegByte(RegisterField(op)) & 63;
    if (count == 0) {
      vm.ccr &= static_cast<std::uint8_t>(~ccr::C);
      return;
    }
  } else {
    count = ((RegisterField(op) + 7) & 7) + 1;
  }
  const auto l = static_cast<std::uint16_t>(4 * (op & 7) + 3);
  const Shifted r = Shift<S>(RegisterShiftKind(op), Load<S>(vm, l), count);
  Store<S>(vm, l, r.value);
  vm.ccr = NzFlags<S>(r.value) | (r.carry ? ccr::C : 0);
}

// The memory form takes its operation from the first byte's low three bits:
// ASR, ASL, LSR, LSL, then ROR, ROL twice (the 68000's ROXR and ROXL rotate).
template <class V>
[[gnu::always_inline]] inline void ShiftMemory(V& vm, std::uint16_t op) {
  static constexpr ShiftKind kKinds[8] = {ShiftKind::kAsr, ShiftKind::kAsl, ShiftKind::kLsr,
                                          ShiftKind::kLsl, ShiftKind::kRor, ShiftKind::kRol,
                                          ShiftKind::kRor, ShiftKind::kRol};
  const std::uint16_t l = DecodeEa<2>(vm, EaField(op));
  const Shifted r = Shift<2>(kKinds[(op >> 8) & 7], Load<2>(vm, l), 1);
  Store<2>(vm, l, r.value);
  vm.ccr = NzFlags<2>(r.value) | (r.carry ? ccr::C : 0);
}

template <class V>
[[gnu::always_inline]] inline void ShiftRegisterBySize(V& vm, std::uint16_t op) {
  switch (SizeCode(op)) {
    case 0: return ShiftRegister<1>(vm, op);
    case 1: return ShiftRegister<2>(vm, op);
    default: return ShiftRegister<4>(vm, op);
  }
}

}  // namespace shifts

template <FixedBits F, class V>
[[gnu::always_inline]] inline void LineEWithMemoryT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  if (SizeCode(op) == 3) return shifts::ShiftMemory(vm, op);
  shifts::ShiftRegisterBySize(vm, op);
}

// First bytes 0xE8..0xEF have no memory form: size field 3 shifts a long.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void LineELongT(V& vm, std::uint16_t raw) {
  shifts::ShiftRegisterBySize(vm, F.Apply(raw));
}

}  // namespace vexal::cpu
