#include "machine/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vexal::machine {
namespace {

namespace fs = std::filesystem;

// What an open's errno says about the name, and what about the disk.
HostError FromOpenErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return HostError::kMissing;
    case EEXIST:
      return HostError::kExists;
    case EMFILE:
    case ENFILE:
      return HostError::kTooManyOpen;
    case EACCES:
    case EPERM:
    case ELOOP:  // a link where O_NOFOLLOW allows none
    case EISDIR:
    case ENXIO:  // a FIFO without a reader, a device without its hardware
    case ENODEV:
    case EROFS:
    case ETXTBSY:
    case ENAMETOOLONG:
    case EINVAL:
    case ENOSPC:  // no room for the name: DOS's "directory full"
    case EDQUOT:
      return HostError::kRefused;
    default:
      return HostError::kFault;
  }
}

// What stat or lstat finds, before any open: a FIFO or a device is refused
// without being opened, since opening some devices already does something.
HostEntry EntryAt(const fs::path& path, bool follow) {
  struct stat status {};
  const int result = follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
  if (result != 0) return errno == ENOENT ? HostEntry::kMissing : HostEntry::kOther;
  return S_ISREG(status.st_mode) ? HostEntry::kRegular : HostEntry::kOther;
}

}  // namespace

HostFile::HostFile(HostFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

HostFile::~HostFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

HostResult<HostFile> HostFile::OpenWith(const fs::path& path, int flags) {
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return {.error = FromOpenErrno(errno), .cause = errno};
  HostFile file(descriptor);
  // The name may have changed between the look and the open: what counts is
  // what was opened.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return {.error = HostError::kFault, .cause = errno};
  if (!S_ISREG(status.st_mode)) return {.error = HostError::kRefused};
  // A regular file never blocks; the flag goes so that nothing reads it later.
  const int status_flags = ::fcntl(descriptor, F_GETFL);
  if (status_flags >= 0) ::fcntl(descriptor, F_SETFL, status_flags & ~O_NONBLOCK);
  return {.value = std::move(file)};
}

HostResult<HostFile> HostFile::Open(const fs::path& path, platform::OpenMode mode, platform::Links links) {
  int flags = O_RDONLY;
  if (mode == platform::OpenMode::kWriteOnly) flags = O_WRONLY;
  if (mode == platform::OpenMode::kReadWrite) flags = O_RDWR;
  const bool follow = mode == platform::OpenMode::kReadOnly && links == platform::Links::kFollow;
  if (!follow) flags |= O_NOFOLLOW;
  switch (EntryAt(path, follow)) {
    case HostEntry::kMissing:
      return {.error = HostError::kMissing};
    case HostEntry::kOther:
      return {.error = HostError::kRefused};
    case HostEntry::kRegular:
      break;
  }
  return OpenWith(path, flags);
}

HostResult<HostFile> HostFile::CreateOrEmpty(const fs::path& path) {
  if (EntryAt(path, false) == HostEntry::kOther) return {.error = HostError::kRefused};
  // Emptied only once it is known to be a regular file: O_TRUNC would act
  // before the check.
  HostResult<HostFile> created = OpenWith(path, O_RDWR | O_CREAT | O_NOFOLLOW);
  if (created.ok() && !created.value.Resize(0)) return {.error = HostError::kFault, .cause = errno};
  return created;
}

HostResult<HostFile> HostFile::CreateNew(const fs::path& path) {
  return OpenWith(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
}

HostResult<std::size_t> HostFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got =
        ::pread(descriptor_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {.error = HostError::kFault, .cause = errno};
    if (got == 0) break;  // the end of the file
    done += static_cast<std::size_t>(got);
  }
  return {.value = done};
}

HostResult<std::size_t> HostFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) const {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put =
        ::pwrite(descriptor_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    // A write that stores nothing and says nothing is a full disk.
    if (put < 0) return {.value = done, .cause = errno};
    if (put == 0) return {.value = done, .cause = ENOSPC};
    done += static_cast<std::size_t>(put);
  }
  return {.value = done};
}

HostResult<std::uint64_t> HostFile::Size() const {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) return {.error = HostError::kFault, .cause = errno};
  return {.value = static_cast<std::uint64_t>(status.st_size)};
}

bool HostFile::Resize(std::uint64_t size) const { return ::ftruncate(descriptor_, static_cast<off_t>(size)) == 0; }

HostStatus HostFile::Sync() const { return {.cause = ::fsync(descriptor_) == 0 ? 0 : errno}; }

HostEntry HostFile::Inspect(const fs::path& path) { return EntryAt(path, false); }

HostStatus HostFile::Rename(const fs::path& from, const fs::path& to) {
  return {.cause = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno};
}

bool HostFile::Remove(const fs::path& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace vexal::machine
