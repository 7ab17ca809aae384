#include "path_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/whole_file.h"

namespace vexal::frontends {
namespace {

namespace fs = std::filesystem;

// Far more than anyone types in a game, and a bound on what a device that
// never ends (`--keys /dev/zero`) can take of the memory.
constexpr std::size_t kLargestKeyScriptBytes = std::size_t{16} << 20;

std::string Cause(int error) { return std::generic_category().message(error); }

// The directory a file of `path` goes in, as the system would look for it.
fs::path DirectoryOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string NotWritable(const fs::path& directory) {
  if (access(directory.c_str(), W_OK) == 0) return "";
  return "cannot write in " + directory.string() + ": " + Cause(errno);
}

}  // namespace

std::string CannotReadFile(const std::string& path, FileKind kind) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return Cause(error.value());
  if (fs::is_directory(status)) return "it is a directory, not a file";
  if (kind == FileKind::kRegularOnly && !fs::is_regular_file(status)) return "it is not a regular file";
  // Without O_NONBLOCK a FIFO that nothing writes would hold the check for
  // ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return Cause(errno);
  close(fd);
  return "";
}

std::string CannotWriteFile(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return "it is a directory, not a file";
  const fs::path directory = DirectoryOf(path);
  const fs::file_status status = fs::status(directory, error);
  if (error) return "its directory " + directory.string() + " cannot be used: " + Cause(error.value());
  if (!fs::is_directory(status)) return directory.string() + " is not a directory";
  return NotWritable(directory);
}

std::string CannotReadDirectory(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return Cause(error.value());
  if (!fs::is_directory(status)) return "it is not a directory";
  if (access(path.c_str(), R_OK | X_OK) != 0) return Cause(errno);
  return "";
}

std::string CannotWriteDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) return "cannot make it: " + Cause(error.value());
  if (!fs::is_directory(path, error)) return "it is not a directory";
  return NotWritable(path);
}

std::string ReadWholeFile(const std::string& path, std::string& text) {
  if (std::string why = CannotReadFile(path); !why.empty()) return why;
  return files::ReadWholeFile(path, kLargestKeyScriptBytes, text);
}

}  // namespace vexal::frontends
