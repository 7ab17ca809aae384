// The assembler include vexal.inc: the host services by name for programs
// written with GNU as, made from TrapTable's rows so that a program and the
// system cannot disagree on a number, and each name comes with its contract.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexal::make {

inline constexpr char kServiceIncludeName[] = "vexal.inc";

// The assembler's name of a service: its words in capitals joined by
// underscores, NextInputChar -> NEXT_INPUT_CHAR.
std::string AssemblerServiceName(std::string_view service_name);

// The whole include: the `service` macro, then for each service its
// contract as comments and its `.equ` name for the opcode's second byte.
std::string ServiceInclude();

// Writes DIR/vexal.inc, creating DIR when needed. Returns the error, if any.
std::optional<std::string> WriteServiceInclude(const std::filesystem::path& directory);

}  // namespace vexal::make
