// Writing game files whole: the bytes, replacing what was there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vexal::make {

// False when the file could not be created or not all of it was written.
inline bool WriteBinaryFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

using NamedFile = std::pair<const char*, const std::vector<std::uint8_t>*>;

// Makes `directory` if need be and writes the files into it; the error
// names the first that failed.
inline std::optional<std::string> WriteGameFiles(const std::filesystem::path& directory,
                                                 std::initializer_list<NamedFile> files) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot create " + directory.string() + ": " + error.message();
  for (const auto& [name, bytes] : files) {
    if (!WriteBinaryFile(directory / name, *bytes)) return "cannot write " + (directory / name).string();
  }
  return std::nullopt;
}

}  // namespace vexal::make
