/*
 * Tells whether a folder holds the game program, for the demo placed relative to the executable
 * and for the current directory.
 */
#include "installed_game.h"

#include <cctype>
#include <filesystem>

#include "startup/game_files.h"

namespace vexal::frontends {
namespace {

namespace fs = std::filesystem;

bool HoldsProgram(const fs::path& folder) {
  std::error_code error;
  // A folder that cannot be opened yields the end iterator, so it counts as holding none.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The first match decides: a directory of that name gives false.
    if (name == startup::kProgramFile) return it->is_regular_file(error);
  }
  return false;
}

}  // namespace

std::optional<std::string> InstalledDemoFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const fs::path demo = (executable.parent_path() / VEXAL_INSTALLED_DEMO).lexically_normal();
  if (!HoldsProgram(demo)) return std::nullopt;
  return demo.string();
}

bool CurrentDirectoryHoldsAGame() { return HoldsProgram("."); }

}  // namespace vexal::frontends
