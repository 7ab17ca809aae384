// The effective-address decoder. Given the operand size S and a six-bit EA
// field (mode in bits 5..3, register in bits 2..0) it yields the locator L of
// the operand's least significant byte, consumes the mode's extension words
// and carries out its side effects; for the two instructions that take an
// address as 32 bits it also yields the upper word H.
//
// Everything here is inline and specialised on S: decoding is on the path of
// nearly every instruction.
#pragma once

#include <cstdint>

#include "cpu/vm.h"

namespace vexal::cpu {

// Size code (bits 7..6 of an opcode) to operand size S.
inline constexpr std::uint8_t kSizeFromCode[4] = {1, 2, 4, 6};

constexpr unsigned EaMode(unsigned ea) { return (ea >> 3) & 7; }
constexpr unsigned EaRegister(unsigned ea) { return ea & 7; }

// The (An)+ and -(An) step: S, but 2 for a byte on the stack pointer.
template <unsigned S>
constexpr std::uint32_t Step(unsigned address_register) {
  return (S == 1 && address_register == kA7) ? 2 : S;
}

// The brief extension word's index: the low word of the register it names;
// word and long indexes give the same 16-bit address.
template <class V>
[[gnu::always_inline]] inline std::uint16_t BriefIndex(const V& vm, std::uint16_t extension) {
  return vm.RegWord(extension >> 12);
}

template <class V>
[[noreturn]] [[gnu::cold]] inline void AbortAddressing(V& vm) {
  vm.AddressingAbort();
}

// Decodes `ea` for operand size S and returns L. When kWantUpper is set the
// upper word H is stored in vm.upper (0 for the modes that have none).
template <unsigned S, bool kWantUpper = false, class V>
[[gnu::always_inline]] inline std::uint16_t DecodeEa(V& vm, unsigned ea) {
  const unsigned n = EaRegister(ea);
  if constexpr (kWantUpper) vm.upper = 0;
  switch (EaMode(ea)) {
    case 0:
      return static_cast<std::uint16_t>(4 * n + 3);
    case 1:
      return static_cast<std::uint16_t>(4 * (n + 8) + 3);
    case 2: {
      if constexpr (kWantUpper) vm.upper = vm.RegUpper(n + 8);
      return static_cast<std::uint16_t>(vm.RegWord(n + 8) + (S - 1));
    }
    case 3: {
      const std::uint32_t a = vm.Reg(n + 8);
      if constexpr (kWantUpper) vm.upper = static_cast<std::uint16_t>(a >> 16);
      vm.SetReg(n + 8, a + Step<S>(n + 8));
      return static_cast<std::uint16_t>(a + (S - 1));
    }
    case 4: {
      const std::uint32_t a = vm.Reg(n + 8) - Step<S>(n + 8);
      vm.SetReg(n + 8, a);
      if constexpr (kWantUpper) vm.upper = static_cast<std::uint16_t>(a >> 16);
      return static_cast<std::uint16_t>(a + (S - 1));
    }
    case 5: {
      const auto d16 = static_cast<std::int16_t>(vm.FetchWord());
      return static_cast<std::uint16_t>(vm.RegWord(n + 8) + d16 + (S - 1));
    }
    case 6: {
      const std::uint16_t ext = vm.FetchWord();
      const auto d8 = static_cast<std::int8_t>(ext & 0xFF);
      return static_cast<std::uint16_t>(vm.RegWord(n + 8) + BriefIndex(vm, ext) + d8 + (S - 1));
    }
    default:
      break;
  }
  // Mode 7: the register field chooses.
  const std::uint16_t p = vm.pc;
  switch (n) {
    case 0:
      return static_cast<std::uint16_t>(vm.FetchWord() + (S - 1));
    case 1: {
      vm.pc = static_cast<std::uint16_t>(p + 2);  // the high word is ignored
      return static_cast<std::uint16_t>(vm.FetchWord() + (S - 1));
    }
    case 2: {
      const auto d16 = static_cast<std::int16_t>(vm.FetchWord());
      return static_cast<std::uint16_t>(p + d16 + (S - 1));
    }
    case 3: {
      const std::uint16_t ext = vm.FetchWord();
      const auto d8 = static_cast<std::int8_t>(ext & 0xFF);
      return static_cast<std::uint16_t>(p + BriefIndex(vm, ext) + d8 + (S - 1));
    }
    case 4:
      // An immediate lies in the instruction stream: a byte is the low half of
      // its word; a six-byte operand takes two words and reaches past them.
      vm.pc = static_cast<std::uint16_t>(p + (S <= 2 ? 2 : 4));
      return static_cast<std::uint16_t>(p + (S <= 2 ? 1 : S - 1));
    default:
      AbortAddressing(vm);
  }
}

// --- operands: the S bytes ending at L, most significant first ---

template <unsigned S>
constexpr std::uint64_t kSizeMask = S >= 8 ? ~0ull : ((1ull << (8 * S)) - 1);

template <unsigned S, class V>
[[gnu::always_inline]] inline std::uint64_t Load(const V& vm, std::uint16_t l) {
  if constexpr (S == 1) {
    return vm.memory[l];
  } else if constexpr (S == 2) {
    return vm.Read16(static_cast<std::uint16_t>(l - 1));
  } else if constexpr (S == 4) {
    return vm.Read32(static_cast<std::uint16_t>(l - 3));
  } else {
    std::uint64_t value = 0;
    for (unsigned k = 0; k < S; ++k) {
      value = value << 8 | vm.memory[static_cast<std::uint16_t>(l - (S - 1) + k)];
    }
    return value;
  }
}

template <unsigned S, class V>
[[gnu::always_inline]] inline void Store(V& vm, std::uint16_t l, std::uint64_t value) {
  if constexpr (S == 1) {
    vm.memory[l] = static_cast<std::uint8_t>(value);
  } else if constexpr (S == 2) {
    vm.Write16(static_cast<std::uint16_t>(l - 1), static_cast<std::uint16_t>(value));
  } else if constexpr (S == 4) {
    vm.Write32(static_cast<std::uint16_t>(l - 3), static_cast<std::uint32_t>(value));
  } else {
    for (unsigned k = 0; k < S; ++k) {
      vm.memory[static_cast<std::uint16_t>(l - k)] = static_cast<std::uint8_t>(value >> (8 * k));
    }
  }
}

// An operation that writes its destination works byte by byte from L
// towards the most significant byte. Reading both operands whole gives the
// same result unless a source byte still to be read is a destination byte
// already written: a source of S bytes then lies 1..S-1 bytes above the
// destination, whatever the destination's own size.
template <unsigned S>
constexpr bool SourceOverlapsWritten(std::uint16_t destination, std::uint16_t source) {
  const auto distance = static_cast<std::uint16_t>(source - destination);
  return distance != 0 && distance < S;
}

// N and Z of a result at size S, every other bit clear.
template <unsigned S>
constexpr std::uint8_t NzFlags(std::uint64_t result) {
  std::uint8_t flags = (result >> (8 * S - 1)) & 1 ? ccr::N : 0;
  if ((result & kSizeMask<S>) == 0) flags |= ccr::Z;
  return flags;
}

// Calls f.template operator()<S>() with S taken from a size code 0..3.
template <class F>
[[gnu::always_inline]] inline void WithSize(unsigned size_code, F&& f) {
  switch (size_code & 3) {
    case 0: f.template operator()<1>(); break;
    case 1: f.template operator()<2>(); break;
    case 2: f.template operator()<4>(); break;
    default: f.template operator()<6>(); break;
  }
}

// Size codes 0..2 only: the lines that divert code 3 call this after doing so.
template <class F>
[[gnu::always_inline]] inline void WithSize012(unsigned size_code, F&& f) {
  switch (size_code) {
    case 0: f.template operator()<1>(); break;
    case 1: f.template operator()<2>(); break;
    default: f.template operator()<4>(); break;
  }
}

}  // namespace vexal::cpu
