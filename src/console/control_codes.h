// The control codes inside the console: what the game's text, the stages of
// the output stream, the drawer and the line editor pass to one another.
#pragma once

#include <cstdint>

namespace vexal::console {

inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kNewline = 10;         // also the printer's line feed
inline constexpr std::uint8_t kCarriageReturn = 13;  // the end of a row, and Enter
inline constexpr std::uint8_t kCapitalise = 255;     // the next letter becomes a capital

}  // namespace vexal::console
