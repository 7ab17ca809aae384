#include "game_directory.h"

#include <algorithm>
#include <cstddef>
#include <system_error>

#include "files/whole_file.h"

namespace vexal::make {
namespace {

// Far beyond any game file: the program and its tables fit the 64 KiB
// address space, and a picture disk holds a few hundred pictures.
constexpr std::size_t kLargestGameFileBytes = std::size_t{16} << 20;

bool SameName(const std::string& x, const std::string& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

}  // namespace

std::optional<std::filesystem::path> FindGameFile(const std::filesystem::path& directory, const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_regular_file(directory / name, error)) return directory / name;
  // Stepping on with the error code: the range-for's increment throws
  // when the directory goes away or cannot be read any further.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && SameName(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadGameFile(const std::filesystem::path& directory, const std::string& name) {
  const std::optional<std::filesystem::path> path = FindGameFile(directory, name);
  if (!path) return std::nullopt;
  std::string bytes;
  if (!files::ReadWholeFile(*path, kLargestGameFileBytes, bytes).empty()) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace vexal::make
