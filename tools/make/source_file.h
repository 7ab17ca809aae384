// An author's source file read whole: a message source, a picture manifest,
// the guide whose reference is rewritten. A path named on the command line
// may be anything; a directory or a device is refused in words, and a
// source is bounded, far beyond any game's, so that an endless device
// cannot fill the memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vexal::make {

inline constexpr std::size_t kLargestSourceBytes = std::size_t{16} << 20;

// The text of `path`, or nothing with `error` set to "cannot read PATH:
// why".
std::optional<std::string> ReadSourceFile(const std::filesystem::path& path, std::string& error);

}  // namespace vexal::make
