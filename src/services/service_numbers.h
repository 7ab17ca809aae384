// Host-service numbering: the second byte of an A-line service opcode names
// one of twenty services, 0xED + i for services 0..18 and 0x00 for service 19.
// The six first bytes 0xA0, 0xA1, 0xAC..0xAF make no difference. The
// services themselves, kServiceCount and kServiceNames, are TrapTable's.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/trap_table.h"

namespace vexal::services {

// The service number of an opcode's second byte; 20 or more means none.
constexpr unsigned ServiceNumber(std::uint16_t opcode) {
  return static_cast<std::uint8_t>((opcode & 0xFF) - 0xED);
}

// The second byte of the opcodes that call service `number`.
constexpr std::uint8_t ServiceSecondByte(unsigned number) { return static_cast<std::uint8_t>(0xED + number); }

constexpr bool IsHostServiceOpcode(std::uint16_t opcode) {
  const unsigned first = opcode >> 8;
  return first == 0xA0 || first == 0xA1 || (first >= 0xAC && first <= 0xAF);
}

inline constexpr std::string_view kUnknownServiceMessage = "Frivolous fish detected.\r";

}  // namespace vexal::services
