#pragma once

#include <cstdint>

namespace vexal::cpu {

// 32-bit FNV-1a: a compact fingerprint of a run's memory.
template <class Bytes>
constexpr std::uint32_t Fnv1a32(const Bytes& bytes) {
  std::uint32_t hash = 2166136261u;
  for (const auto byte : bytes) {
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace vexal::cpu
