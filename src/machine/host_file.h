// The host's files, as the software DOS uses them: one descriptor per open
// file and the few calls on names, in the one place that speaks POSIX.
//
// A game and any file placed beside it may come from anywhere, so a file is
// opened only in ways that no name can turn against the user: never without
// O_NONBLOCK (a FIFO or a device cannot stop the run in open), never a
// directory, a FIFO or a device (fstat after the open, regular files only),
// and, where the caller says so, never through a symbolic link (O_NOFOLLOW).
// A new file is made with O_CREAT | O_EXCL | O_NOFOLLOW, so it is always a
// file nobody had: whatever holds the name already, a planted link
// included, is left alone.
//
// Host errors come back as a HostError, never as an exception, and kFault
// sets apart the failures of the disk itself (an I/O error, a stale or lost
// mount) from answers about the name. Each also carries the host's errno,
// for the player to say why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/dos.h"

namespace vexal::machine {

enum class HostError {
  kNone,
  kMissing,      // nothing of that name, a dangling link included
  kExists,       // a new file was wanted and the name is taken
  kRefused,      // not a regular file, a link where none may be, no permission
  kTooManyOpen,  // the process is out of descriptors
  kFault,        // the host failed to read, write or open what is there
};

template <typename T>
struct HostResult {
  T value{};
  HostError error = HostError::kNone;
  // The host's errno when it failed, or cut a write short; 0 when none, or
  // when the refusal is this layer's own (not a regular file).
  int cause = 0;
  bool ok() const { return error == HostError::kNone; }
};

// A call that gives nothing back: 0, or the host's errno.
struct HostStatus {
  int cause = 0;
  bool ok() const { return cause == 0; }
};

// What lstat finds at a name: a symbolic link is kOther, whatever it points at.
enum class HostEntry { kMissing, kRegular, kOther };

class HostFile {
 public:
  HostFile() = default;
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  ~HostFile();

  // An existing regular file, for DOS's access `mode`. `links` applies to
  // reading only: a file opened for writing is never reached through a link.
  static HostResult<HostFile> Open(const std::filesystem::path& path, platform::OpenMode mode,
                                   platform::Links links);
  // A regular file emptied, or made (mode 0666 less the umask), for reading
  // and writing; a link at the name is refused, not followed.
  static HostResult<HostFile> CreateOrEmpty(const std::filesystem::path& path);
  // A file made afresh (mode 0666 less the umask), for reading and writing;
  // kExists when anything, a link included, has the name.
  static HostResult<HostFile> CreateNew(const std::filesystem::path& path);

  // Reads from `offset` until `buffer` is full or the file ends; the count.
  HostResult<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
  // Writes from `offset`, filling any gap before it with zeros; the count
  // stored, short when the host could store no more (a full disk), with
  // the reason as the cause.
  HostResult<std::size_t> WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) const;
  HostResult<std::uint64_t> Size() const;
  bool Resize(std::uint64_t size) const;
  // Until the bytes written are on the disk (fsync).
  HostStatus Sync() const;

  static HostEntry Inspect(const std::filesystem::path& path);
  // POSIX rename: `to` is replaced in one step, a link by the file itself.
  static HostStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Removes a name that is not a directory (a link itself, not its target).
  static bool Remove(const std::filesystem::path& path);

 private:
  explicit HostFile(int descriptor) : descriptor_(descriptor) {}
  static HostResult<HostFile> OpenWith(const std::filesystem::path& path, int flags);

  int descriptor_ = -1;
};

}  // namespace vexal::machine
