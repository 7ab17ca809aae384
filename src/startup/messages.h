// The fixed messages of start-up and of the critical-error handler, each ending in "$" as DOS's print-string
// service expects.
#pragma once

#include <string_view>

namespace vexal::startup {

inline constexpr std::string_view kInsufficientMemoryMessage = "Insufficient memory available from DOS\r\n$";
inline constexpr std::string_view kNoEgaMessage = "Unable to locate EGA device.\r\nPlease use text only version.\r\n$";
inline constexpr std::string_view kInputFileMessage = "Input file absent/corrupt.\r\r$";
inline constexpr std::string_view kDiskErrorMessage = "Disc error - reset floppy disc and press a key$";
inline constexpr std::string_view kPrinterFailureMessage =
    "Printer failure - reverting to no printer output. Please press a key$";
inline constexpr std::string_view kPonderingMessage = "Pondering...\r\r\r\r\r\r\r\r\r\r\r\r\r\r$";

}  // namespace vexal::startup
