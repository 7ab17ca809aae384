// The directory a fuzz target's files live in: one for the process,
// emptied before each input so that no input sees another's files.
#pragma once

#include <filesystem>
#include <system_error>

#include "support/temp_directory.h"

namespace vexal::fuzz {

inline const std::filesystem::path& EmptyScratchDirectory() {
  static const test::TempDirectory directory;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path(), error)) {
    std::filesystem::remove_all(entry.path(), error);
  }
  return directory.path();
}

}  // namespace vexal::fuzz
