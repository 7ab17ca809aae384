/*
 * Builds the path from the first environment variable that serves, without looking at the disk:
 * the directory need not exist.
 */
#include "save_place.h"

namespace vexal::frontends {

std::optional<std::filesystem::path> DefaultSaveDirectory(std::string_view game_name,
                                                          const std::function<const char*(const char*)>& environment) {
  const std::filesystem::path game = game_name.empty() ? std::string_view("game") : game_name;
  const char* data_home = environment("XDG_DATA_HOME");
  // An empty value is not absolute either, so it falls through to HOME like a relative one.
  if (data_home != nullptr && std::filesystem::path(data_home).is_absolute()) {
    return std::filesystem::path(data_home) / "vexal" / game;
  }
  const char* home = environment("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "vexal" / game;
}

}  // namespace vexal::frontends
