/*
 * Splits a path as plain text and loads files through DOS, one handle per call.
 */
#include "startup/game_files.h"

namespace vexal::startup {

std::string DirectoryPrefix(std::string_view picture_path1) {
  // The test precedes the decrement, so an empty path skips the loop; "C:pic" gives "C:".
  for (std::size_t i = picture_path1.size(); i-- > 1;) {
    const char c = picture_path1[i];
    if (c == '\\' || c == ':' || c == '/') return std::string(picture_path1.substr(0, i + 1));
  }
  return {};
}

bool ReadGameFile(platform::Dos& dos, std::string_view name, std::span<std::uint8_t> destination) {
  const auto handle = dos.OpenFile(name, platform::OpenMode::kReadOnly, platform::Links::kFollow);
  if (!handle.ok()) return false;
  const auto read = dos.ReadFile(handle.value, destination);
  dos.CloseFile(handle.value);
  return read.ok();
}

}  // namespace vexal::startup
