// The four game files: their names, the directory prefix taken from picture
// path 1, and the reader that loads each one whole into its place.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace vexal::startup {

inline constexpr std::string_view kPictureIndexFile = "vexal4";
inline constexpr std::string_view kMessageTreeFile = "VEXAL2";
inline constexpr std::string_view kProgramFile = "VEXAL1";
inline constexpr std::string_view kMessageTextFile = "VEXAL3";

// The prefix put in front of the game-file names: picture path 1 up to and
// including its last "\" or ":" (and, on this platform, "/"), searched from
// the end and never looking at the first character. Empty when there is none.
std::string DirectoryPrefix(std::string_view picture_path1);

// Opens `name` read-only, reads up to destination.size() bytes in one read and
// closes it. A shorter file leaves the rest of the destination as it was.
// False when the open or the read fails. The game files are in a folder the
// user chose, so a link there is followed; a FIFO, a device or a directory
// does not open. A disk that fails under the file is DOS's critical error,
// prompted for and retried before this returns.
bool ReadGameFile(platform::Dos& dos, std::string_view name, std::span<std::uint8_t> destination);

}  // namespace vexal::startup
