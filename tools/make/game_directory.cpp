#include "game_directory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vexal::make {
namespace {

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
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace vexal::make
