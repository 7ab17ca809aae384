// The fixed messages of start-up, each ending in "$" as DOS's print-string
// service expects.
#pragma once

#include <string_view>

namespace vexal::startup {

inline constexpr std::string_view kInsufficientMemoryMessage = "Insufficient memory available from DOS\r\n$";
inline constexpr std::string_view kNoEgaMessage = "Unable to locate EGA device.\r\nPlease use text only version.\r\n$";
inline constexpr std::string_view kInputFileMessage = "Input file absent/corrupt.\r\r$";
inline constexpr std::string_view kPonderingMessage = "Pondering...\r\r\r\r\r\r\r\r\r\r\r\r\r\r$";

}  // namespace vexal::startup
