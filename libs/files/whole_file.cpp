/*
 * Reads and writes whole files through POSIX calls, giving back an empty string or errno's reason
 * as text. A Descriptor owns each open file, so early returns close it too. Both loops retry a
 * call interrupted by a signal and carry on after a short count.
 */
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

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
    // -1 means a failed open or a finished Close, so nothing is closed twice.
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  // Closes it now, for the error a close can report (a full disk over NFS).
  int Close() { return close(std::exchange(fd_, -1)); }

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
  // A directory opens for reading without error, so it is turned away here.
  if (S_ISDIR(status.st_mode)) return "it is a directory, not a file";
  char block[16384];
  for (;;) {
    const ssize_t got = read(file.get(), block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Cause(errno);
    if (got == 0) return "";
    // One byte past the limit is enough to know the file is too large.
    const std::size_t room = limit_bytes + 1 - bytes.size();
    // With a limit of 65472, three full blocks give 49152 bytes and leave room for 16321; a full
    // fourth makes 65473, which is over, and the extra byte is cut off.
    bytes.append(block, std::min(static_cast<std::size_t>(got), room));
    if (bytes.size() > limit_bytes) {
      bytes.resize(limit_bytes);
      return "it holds more than " + std::to_string(limit_bytes) + " bytes";
    }
  }
}

std::string WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0) return Cause(errno);
  // An empty span skips the loop and leaves an empty file.
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t put = write(file.get(), bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return Cause(errno);
    written += static_cast<std::size_t>(put);
  }
  if (file.Close() != 0) return Cause(errno);
  return "";
}

}  // namespace vexal::files
