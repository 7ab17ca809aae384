// The player's own exit statuses, beside the game's (0 and what it gives
// its end) and the stop signals' (128 + the signal): the same for the
// native and the browser player.
#pragma once

namespace vexal::frontends {

inline constexpr int kUsageStatus = 2;             // a command line or a path that cannot be used
inline constexpr int kInstructionLimitStatus = 3;  // --max-instructions stopped the game
inline constexpr int kPlayerFailedStatus = 4;      // the player itself could not go on

}  // namespace vexal::frontends
