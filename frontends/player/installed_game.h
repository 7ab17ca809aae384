// Where an installed player finds the demo game: beside it, in
// ../share/vexal/games/demo from the folder of the executable as
// `cmake --install` lays it out by default (VEXAL_INSTALLED_DEMO, from
// cmake/VexalInstall.cmake). A player run from the build tree has none
// there.
#pragma once

#include <optional>
#include <string>

namespace vexal::frontends {

// The installed demo's folder, when the running executable has one beside
// it that holds a game (its VEXAL1).
std::optional<std::string> InstalledDemoFolder();

// Whether the current directory holds a game of its own (a VEXAL1, in any
// case), which a player given no game plays, as under DOS.
bool CurrentDirectoryHoldsAGame();

}  // namespace vexal::frontends
