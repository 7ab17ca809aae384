#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace vexal::files {
namespace {

std::string Cause(int error) { return std::generic_category().message(error); }

// Closes the descriptor however the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t limit_bytes, std::string& bytes) {
  bytes.clear();
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return Cause(errno);
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return Cause(errno);
  if (S_ISDIR(status.st_mode)) return "it is a directory, not a file";
  char block[16384];
  for (;;) {
    const ssize_t got = read(file.get(), block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Cause(errno);
    if (got == 0) return "";
    // One byte past the limit is enough to know the file is too large.
    const std::size_t room = limit_bytes + 1 - bytes.size();
    bytes.append(block, std::min(static_cast<std::size_t>(got), room));
    if (bytes.size() > limit_bytes) {
      bytes.resize(limit_bytes);
      return "it holds more than " + std::to_string(limit_bytes) + " bytes";
    }
  }
}

}  // namespace vexal::files
