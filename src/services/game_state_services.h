// Restart and the random-number generator.
#pragma once

#include <cstdint>
#include <span>

#include "cpu/vm.h"

namespace vexal::services {

inline constexpr std::uint16_t kRestartBase = 0x0040;
inline constexpr std::size_t kRestartBytes = 26000;

// One step of the generator: returns the output byte and moves the seed on.
constexpr std::uint8_t RandomStep(std::uint16_t& seed) {
  const auto t = static_cast<std::uint16_t>(257 * seed + 41);
  const auto t_hi = static_cast<std::uint8_t>(t >> 8);
  const auto t_lo = static_cast<std::uint8_t>(t);
  seed = static_cast<std::uint16_t>((t_hi ^ (seed >> 8)) << 8 | t_hi);
  return static_cast<std::uint8_t>(t_lo ^ t_hi);
}

// 1 Restart: VmMemory 0x0040..0x65CF from RestartCopy; nothing else changes.
void Restart(cpu::Vm& vm, std::span<const std::uint8_t, kRestartBytes> restart_copy);
// 9 RandomBelow: D1.b range n. Out: D1.b, the output modulo n. A range of 0
// is taken as 256, so the output byte itself comes back.
void RandomBelow(cpu::Vm& vm, std::uint16_t& seed);
// 10 RandomByte: out D0.b, the output byte.
void RandomByte(cpu::Vm& vm, std::uint16_t& seed);

}  // namespace vexal::services
