// In-place operations on two operands given by their locators, with the
// condition codes this processor defines: NZ and NZC replace the whole byte,
// V and X are always cleared.
//
// The operand bytes are combined from the least significant byte upwards and
// each result byte is written before the next pair is read. The whole-value
// path below is taken whenever that order cannot be told apart from reading
// both operands first; otherwise the byte chain runs literally.
#pragma once

#include <cstdint>

#include "cpu/handlers.h"
#include "cpu/private/effective_address.h"

namespace vexal::cpu {

enum class AluOp { kAdd, kSub, kCmp, kOr, kAnd, kEor, kMove };

template <AluOp kOp>
constexpr bool kHasCarry = kOp == AluOp::kAdd || kOp == AluOp::kSub || kOp == AluOp::kCmp;

template <AluOp kOp>
constexpr bool kWrites = kOp != AluOp::kCmp;

// One step of the byte chain; `carry` is the carry or borrow in and out.
template <AluOp kOp>
constexpr std::uint8_t ByteStep(std::uint8_t d, std::uint8_t s, unsigned& carry) {
  if constexpr (kOp == AluOp::kAdd) {
    const unsigned r = d + s + carry;
    carry = r >> 8;
    return static_cast<std::uint8_t>(r);
  } else if constexpr (kOp == AluOp::kSub || kOp == AluOp::kCmp) {
    const unsigned r = d - s - carry;
    carry = (r >> 8) & 1;
    return static_cast<std::uint8_t>(r);
  } else if constexpr (kOp == AluOp::kOr) {
    return d | s;
  } else if constexpr (kOp == AluOp::kAnd) {
    return d & s;
  } else if constexpr (kOp == AluOp::kEor) {
    return d ^ s;
  } else {
    return s;
  }
}

template <AluOp kOp>
constexpr std::uint64_t WholeOp(std::uint64_t d, std::uint64_t s) {
  if constexpr (kOp == AluOp::kAdd) return d + s;
  else if constexpr (kOp == AluOp::kSub || kOp == AluOp::kCmp) return d - s;
  else if constexpr (kOp == AluOp::kOr) return d | s;
  else if constexpr (kOp == AluOp::kAnd) return d & s;
  else if constexpr (kOp == AluOp::kEor) return d ^ s;
  else return s;
}

// Only the memory is passed, so that a caller's processor state can stay in
// registers across this rarely taken path. A source narrower than S is
// sign-extended: the bytes above it repeat the top bit of its high byte as
// that byte was read, after any write to it from the ranks below.
template <unsigned S, AluOp kOp, unsigned kSourceBytes = S>
[[gnu::noinline]] std::uint8_t ByteChain(std::array<std::uint8_t, kMemorySize>& memory, std::uint16_t destination,
                                         std::uint16_t source) {
  unsigned carry = 0;
  std::uint8_t any = 0;
  std::uint8_t top = 0;
  std::uint8_t s = 0;
  for (unsigned k = 0; k < S; ++k) {
    const auto d_address = static_cast<std::uint16_t>(destination - k);
    if (k < kSourceBytes) {
      s = memory[static_cast<std::uint16_t>(source - k)];
    } else {
      s = (s & 0x80) ? 0xFF : 0x00;
    }
    const std::uint8_t r = ByteStep<kOp>(memory[d_address], s, carry);
    if constexpr (kWrites<kOp>) memory[d_address] = r;
    any |= r;
    top = r;
  }
  std::uint8_t flags = (top & 0x80) ? ccr::N : 0;
  if (any == 0) flags |= ccr::Z;
  if (kHasCarry<kOp> && carry) flags |= ccr::C;
  return flags;
}

// destination := destination op source; returns the new CCR byte (NZ for the
// logic operations and the move, NZC for the arithmetic). A source of
// kSourceBytes < S bytes is sign-extended to S.
template <unsigned S, AluOp kOp, unsigned kSourceBytes = S, class V>
[[gnu::always_inline]] inline std::uint8_t Combine(V& vm, std::uint16_t destination, std::uint16_t source) {
  if constexpr (kWrites<kOp> && kSourceBytes > 1) {
    if (SourceOverlapsWritten<kSourceBytes>(destination, source)) [[unlikely]] {
      return ByteChain<S, kOp, kSourceBytes>(vm.memory, destination, source);
    }
  }
  std::uint64_t s = Load<kSourceBytes>(vm, source);
  if constexpr (kSourceBytes < S) {
    constexpr std::uint64_t kSign = 1ull << (8 * kSourceBytes - 1);
    s = ((s ^ kSign) - kSign) & kSizeMask<S>;
  }
  std::uint64_t r;
  if constexpr (kOp == AluOp::kMove) {
    r = s;
  } else {
    r = WholeOp<kOp>(Load<S>(vm, destination), s);
  }
  if constexpr (kWrites<kOp>) Store<S>(vm, destination, r);
  std::uint8_t flags = NzFlags<S>(r);
  if constexpr (kHasCarry<kOp>) {
    if ((r >> (8 * S)) & 1) flags |= ccr::C;
  }
  return flags;
}

// destination := destination op value, for a source that is not in memory
// (the quick data). Returns NZC.
template <unsigned S, AluOp kOp, class V>
[[gnu::always_inline]] inline std::uint8_t CombineValue(V& vm, std::uint16_t destination, std::uint64_t value) {
  const std::uint64_t r = WholeOp<kOp>(Load<S>(vm, destination), value);
  if constexpr (kWrites<kOp>) Store<S>(vm, destination, r);
  std::uint8_t flags = NzFlags<S>(r);
  if constexpr (kHasCarry<kOp>) {
    if ((r >> (8 * S)) & 1) flags |= ccr::C;
  }
  return flags;
}

// The data-register forms of lines 8, 9, 0xB, 0xC and 0xD: with bit 8 clear
// the EA is combined into D(bits 11..9), with bit 8 set D(bits 11..9) into
// the EA.
template <unsigned S, AluOp kIntoRegister, AluOp kIntoEa, class V>
[[gnu::always_inline]] inline void DataRegisterForm(V& vm, std::uint16_t op) {
  const auto data_register = static_cast<std::uint16_t>(4 * RegisterField(op) + 3);
  const std::uint16_t ea = DecodeEa<S>(vm, EaField(op));
  vm.ccr = Bit8(op) ? Combine<S, kIntoEa>(vm, ea, data_register)
                    : Combine<S, kIntoRegister>(vm, data_register, ea);
}

// MOVEA, ADDA and SUBA: A(reg) := A(reg) op source over all 32 bits, in
// place like every other operation. Byte k of the register, counted from its
// low byte, is written from the source byte at L - k, read just before, so a
// source lying one to three bytes above the register's low byte reads bytes
// already written. A word source gives bytes 0 and 1; bytes 2 and 3 take
// 0xFF or 0x00 from the top bit of its high byte as read for byte 1, before
// byte 1 is written (ADDA.W A0,A0 extends A0's old low word, not the sum
// written over it). Carries and borrows run on through those two bytes. The
// byte-sized MOVEA is the long form on the four bytes ending at its L. The
// CCR is not written.
template <unsigned kSourceBytes, AluOp kOp, class V>
[[gnu::always_inline]] inline void AddressRegisterForm(V& vm, unsigned reg, std::uint16_t source) {
  const auto destination = static_cast<std::uint16_t>(4 * (kA0 + reg) + 3);
  Combine<4, kOp, kSourceBytes>(vm, destination, source);
}

}  // namespace vexal::cpu
