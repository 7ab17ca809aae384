// Host-service numbering: the second byte of an A-line service opcode names
// one of twenty services (the rule is the processor's: cpu/host_service_opcode.h).
#pragma once

#include <array>
#include <string_view>

#include "cpu/host_service_opcode.h"

namespace vexal::services {

inline constexpr unsigned kServiceCount = cpu::kHostServiceCount;

inline constexpr std::array<std::string_view, kServiceCount> kServiceNames = {
    "Quit",          "Restart",         "SetPrinter",          "PictureCommand",
    "SkipStrings",   "ScanObjectsDown", "PutChar",             "SaveGame",
    "LoadGame",      "RandomBelow",     "RandomByte",          "PrintMessage",
    "FindReachableObject", "SearchObjectField", "SkipWords",   "SkipWordsAndStrings",
    "SetObjectTable", "ObjectAddress",  "MatchWords",          "NextInputChar",
};

using cpu::IsHostServiceOpcode;
using cpu::ServiceNumber;

inline constexpr std::string_view kUnknownServiceMessage = "Frivolous fish detected.\r";

}  // namespace vexal::services
