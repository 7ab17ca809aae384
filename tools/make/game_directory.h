// The files of a game folder, found as the system finds them: by name
// without regard to case, its own spelling first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vexal::make {

// The regular file of that name in `directory`, or nothing.
std::optional<std::filesystem::path> FindGameFile(const std::filesystem::path& directory, const std::string& name);

// Its bytes, or nothing when it is missing or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadGameFile(const std::filesystem::path& directory, const std::string& name);

}  // namespace vexal::make
