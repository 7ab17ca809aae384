#include "path_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vexal::frontends {
namespace {

namespace fs = std::filesystem;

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
  std::ifstream file(path, std::ios::binary);
  if (!file) return Cause(errno);
  // A read that fails midway (a device, a file on a failing disk) leaves
  // the stream bad rather than throwing out of it.
  char block[4096];
  errno = 0;
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(file.gcount()));
  }
  if (file.bad()) return errno != 0 ? Cause(errno) : "a read failed";
  return "";
}

}  // namespace vexal::frontends
