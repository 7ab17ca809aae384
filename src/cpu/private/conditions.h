// The sixteen conditions of Bcc, Scc and DBcc. V plays no part in any of
// them: VC and VS are never true, and the signed conditions read N and Z only.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/vm.h"

namespace vexal::cpu {

constexpr bool ConditionHolds(unsigned condition, std::uint8_t ccr_byte) {
  const bool c = ccr_byte & ccr::C;
  const bool z = ccr_byte & ccr::Z;
  const bool n = ccr_byte & ccr::N;
  switch (condition & 15) {
    case 0: return true;         // T
    case 1: return false;        // F
    case 2: return !c && !z;     // HI
    case 3: return c || z;       // LS
    case 4: return !c;           // CC
    case 5: return c;            // CS
    case 6: return !z;           // NE
    case 7: return z;            // EQ
    case 8: return false;        // VC
    case 9: return false;        // VS
    case 10: return !n;          // PL
    case 11: return n;           // MI
    case 12: return !n;          // GE
    case 13: return n;           // LT
    case 14: return !n && !z;    // GT
    default: return n || z;      // LE
  }
}

// For each condition, bit k is set when it holds for a CCR whose low four
// bits are k.
inline constexpr std::array<std::uint16_t, 16> kConditionMasks = [] {
  std::array<std::uint16_t, 16> masks{};
  for (unsigned c = 0; c < 16; ++c) {
    for (unsigned k = 0; k < 16; ++k) {
      if (ConditionHolds(c, static_cast<std::uint8_t>(k))) masks[c] |= static_cast<std::uint16_t>(1u << k);
    }
  }
  return masks;
}();

inline bool TestCondition(unsigned condition, std::uint8_t ccr_byte) {
  return (kConditionMasks[condition & 15] >> (ccr_byte & 15)) & 1;
}

}  // namespace vexal::cpu
