// Where a game's saved games and the player's snapshot go when --save-dir
// does not say: $XDG_DATA_HOME/vexal/GAME/, or ~/.local/share/vexal/GAME/
// when XDG_DATA_HOME is not set (or not an absolute path, which the XDG
// rules disregard), GAME being the name of the game's folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vexal::frontends {

// `environment` gives a variable's value, or null when it is not set. None
// when neither XDG_DATA_HOME nor HOME gives a place.
std::optional<std::filesystem::path> DefaultSaveDirectory(std::string_view game_name,
                                                          const std::function<const char*(const char*)>& environment);

}  // namespace vexal::frontends
