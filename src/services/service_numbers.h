// Host-service numbering: the second byte of an A-line service opcode names
// one of twenty services (the rule is the processor's:
// cpu/host_service_opcode.h). The services themselves, kServiceCount and
// kServiceNames, are TrapTable's.
#pragma once

#include <cstdint>
#include <string_view>

#include "cpu/host_service_opcode.h"
#include "services/trap_table.h"

namespace vexal::services {

using cpu::IsHostServiceOpcode;
using cpu::ServiceNumber;
using cpu::ServiceSecondByte;

inline constexpr std::string_view kUnknownServiceMessage = "Frivolous fish detected.\r";

}  // namespace vexal::services
