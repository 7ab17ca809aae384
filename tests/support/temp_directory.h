// A directory of its own for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace vexal::test {

class TempDirectory {
 public:
  TempDirectory() {
    std::random_device random;
    // create_directories accepts a directory that already exists, so only the two random numbers
    // in the name keep tests apart.
    path_ = std::filesystem::temp_directory_path() / ("vexal-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would terminate the test program.
    std::filesystem::remove_all(path_, error);
  }
  // A copy would remove the same directory while the other object still uses it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `contents` to `relative`, making its directories.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view contents) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }

  std::string Read(const std::filesystem::path& relative) const {
    // A file that cannot be opened reads as an empty string, just as an empty one does.
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vexal::test
