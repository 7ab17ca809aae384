/*
 * Maps a DOS file name to a host path, matching letters without regard to case. ResolveDosName
 * picks a base directory from the drive letter, a leading separator or the current directory, then
 * walks the components, asking FindEntry for the host's spelling of each. A missing directory on
 * the way gives kPathNotFound and a missing last component kFileNotFound, unless the name is to be
 * created.
 */
#include "machine/dos_paths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vexal::machine {
namespace {

namespace fs = std::filesystem;

// Folds ASCII letters only; other bytes compare as they are, whatever the locale.
char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Empty components are dropped, so leading, doubled and trailing separators vanish: "\A\\B\" gives
// "A" and "B".
std::vector<std::string> SplitComponents(std::string_view rest) {
  std::vector<std::string> components;
  std::string current;
  for (char c : rest) {
    if (IsSeparator(c)) {
      if (!current.empty()) components.push_back(std::move(current));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) components.push_back(std::move(current));
  return components;
}

// The entry of `directory` that `component` names, as spelled on the host.
// A link is an entry of its own, dangling or not (symlink_status): what a
// call may do with it is the call's to decide.
std::optional<std::string> FindEntry(const fs::path& directory, const std::string& component) {
  std::error_code error;
  // An exact spelling wins over other matches and spares the scan.
  if (fs::exists(fs::symlink_status(directory / component, error))) return component;
  std::optional<std::string> found;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    // Taking the smallest match makes the choice independent of the directory's order: with "Save"
    // and "SAVE" present, "save" finds "SAVE".
    if (SameIgnoringCase(entry, component) && (!found || entry < *found)) found = entry;
  }
  return found;
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  // Follows links, so a link to a directory can be walked through; an error counts as not a
  // directory.
  return fs::is_directory(path, error);
}

// The root of the host's file system that `directory` is on. Asked without
// throwing: a relative directory needs the process's current directory,
// which may have been removed, and the host's root is then the only one.
fs::path RootOf(const fs::path& directory) {
  if (directory.has_root_path()) return directory.root_path();
  std::error_code error;
  const fs::path absolute = fs::absolute(directory, error);
  return error || !absolute.has_root_path() ? fs::path("/") : absolute.root_path();
}

}  // namespace

std::optional<char> DriveOf(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return std::nullopt;
  const char drive = FoldCase(name[0]);
  if (drive < 'A' || drive > 'Z') return std::nullopt;
  return drive;
}

std::optional<fs::path> DriveDirectory(char drive, const MachineConfig& config) {
  const auto mapped = config.drive_directories.find(drive);
  if (mapped != config.drive_directories.end()) return mapped->second;
  // Reached only when the configuration maps no directory to A.
  if (drive == 'A') return config.current_directory;
  return std::nullopt;
}

platform::DosResult<fs::path> ResolveDosName(std::string_view name, const MachineConfig& config, NameUse use) {
  // The name ends at its first NUL; without one, find gives npos and the whole name is kept.
  name = name.substr(0, name.find('\0'));

  fs::path base;
  std::string_view rest = name;
  if (const std::optional<char> drive = DriveOf(name)) {
    std::optional<fs::path> directory = DriveDirectory(*drive, config);
    if (!directory) return {.error = platform::DosError::kPathNotFound};
    base = std::move(*directory);
    // Separators after the colon are dropped by the split, so "C:X" and "C:\X" both start at the
    // drive's directory.
    rest = name.substr(2);
  } else if (!name.empty() && IsSeparator(name[0])) {
    base = RootOf(config.current_directory);
  } else {
    base = config.current_directory;
  }

  const std::vector<std::string> components = SplitComponents(rest);
  std::vector<std::string> resolved;  // below `base`, so ".." cannot leave the drive
  auto directory = [&] {
    fs::path path = base;
    for (const auto& part : resolved) path /= part;
    return path;
  };
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size();
    if (component == "." || component == "..") {
      if (component == "..") {
        // Each ".." undoes one resolved component: "A\..\B" looks for B in the base, while
        // "A\..\..\B" fails here.
        if (resolved.empty()) return {.error = platform::DosError::kPathNotFound};
        resolved.pop_back();
      }
      // A name ending in "." or ".." stands for a directory, so there is no file to return.
      if (last) return {.error = platform::DosError::kFileNotFound};
      continue;
    }
    const fs::path here = directory();
    // Tests what the previous component led to, so a plain file in the middle of a name gives
    // kPathNotFound.
    if (!IsDirectory(here)) return {.error = platform::DosError::kPathNotFound};
    const std::optional<std::string> entry = FindEntry(here, component);
    if (!last) {
      if (!entry) return {.error = platform::DosError::kPathNotFound};
      resolved.push_back(*entry);
      continue;
    }
    // Holds for kCreate as well: an existing entry keeps its host spelling instead of gaining a
    // twin in another case. The entry may be a directory or a link.
    if (entry) return {.value = here / *entry};
    // A new file takes the spelling the caller gave.
    if (use == NameUse::kCreate) return {.value = here / component};
    return {.error = platform::DosError::kFileNotFound};
  }
  // Reached when the name has no components, such as "", "C:" or "\".
  return {.error = platform::DosError::kFileNotFound};
}

}  // namespace vexal::machine
