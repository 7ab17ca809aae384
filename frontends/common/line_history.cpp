/*
 * Works only from its arguments, reading neither the environment nor the disk.
 */
#include "line_history.h"

#include <string>

namespace vexal::frontends {

std::optional<std::filesystem::path> LineHistoryFile(const char* xdg_state_home, const char* home,
                                                     std::string_view game) {
  namespace fs = std::filesystem;
  // The two dot names stand for directories, not for a game's folder.
  if (game.empty() || game == "." || game == "..") return std::nullopt;
  // A relative value is to be ignored, as the base directories say.
  fs::path state;
  if (xdg_state_home != nullptr && fs::path(xdg_state_home).is_absolute()) {
    state = xdg_state_home;
  } else if (home != nullptr && fs::path(home).is_absolute()) {
    state = fs::path(home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  // HOME=/home/u and the game cave give /home/u/.local/state/vexal/cave.history.
  return state / "vexal" / (std::string(game) + ".history");
}

}  // namespace vexal::frontends
