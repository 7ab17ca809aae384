#pragma once

#include <string_view>

namespace vexal::cpu {

// Drawn on the screen when an addressing mode that does not exist is decoded.
inline constexpr std::string_view kAddressingAbortMessage = "Dubious moth, exec aborted.\r";

}  // namespace vexal::cpu
