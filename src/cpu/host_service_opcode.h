// Host-service opcodes: every opcode of the opcode map's host-service family
// (first bytes 0xA0, 0xA1, 0xAC..0xAF) calls one of twenty host services,
// named by its second byte: 0xED + i for services 0..18 and 0x00 for service
// 19. Which first byte of the six makes no difference.
#pragma once

#include <cstdint>

#include "cpu/opcode_map.h"

namespace vexal::cpu {

inline constexpr unsigned kHostServiceCount = 20;
inline constexpr std::uint8_t kFirstServiceByte = 0xED;

// The service number of an opcode's second byte; kHostServiceCount or more
// means none.
constexpr unsigned ServiceNumber(std::uint16_t opcode) {
  return static_cast<std::uint8_t>((opcode & 0xFF) - kFirstServiceByte);
}

// The second byte of the opcodes that call service `number`.
constexpr std::uint8_t ServiceSecondByte(unsigned number) {
  return static_cast<std::uint8_t>(kFirstServiceByte + number);
}

constexpr bool IsHostServiceOpcode(std::uint16_t opcode) {
  return FamilyOf(opcode >> 8) == Family::kHostService;
}

}  // namespace vexal::cpu
