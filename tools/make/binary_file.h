// Writing game files whole: the bytes, replacing what was there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/whole_file.h"

namespace vexal::make {

using NamedFile = std::pair<const char*, const std::vector<std::uint8_t>*>;

// Makes `directory` if need be and writes the files into it; the error
// names the first that failed.
inline std::optional<std::string> WriteGameFiles(const std::filesystem::path& directory,
                                                 std::initializer_list<NamedFile> files) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return "cannot create " + directory.string() + ": " + error.message();
  for (const auto& [name, bytes] : files) {
    if (const std::string why = vexal::files::WriteWholeFile(directory / name, *bytes); !why.empty()) {
      return "cannot write " + (directory / name).string() + ": " + why;
    }
  }
  return std::nullopt;
}

}  // namespace vexal::make
