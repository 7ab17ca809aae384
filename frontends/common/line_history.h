// Where the lines typed on a terminal are kept between runs, so that Up and
// Ctrl-R find those of earlier sessions too: one file per game, in the
// user's state directory (the XDG base directories: $XDG_STATE_HOME, by
// default ~/.local/state), as vexal/<game folder>.history.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vexal::frontends {

// The history file for the game whose folder is called `game`, from the
// values of XDG_STATE_HOME and HOME (null when unset); none when neither
// gives an absolute directory or the game has no name.
std::optional<std::filesystem::path> LineHistoryFile(const char* xdg_state_home, const char* home,
                                                     std::string_view game);

}  // namespace vexal::frontends
