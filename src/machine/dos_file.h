// One open file of the software DOS: a host file with a DOS file pointer.
//
// DOS keeps one pointer for reading and writing. A pointer moved before the
// start of the file wraps round to a huge position, as in DOS; reads there
// find nothing and writes fail. A write past the end fills the gap with
// zeros.
//
// Only regular files open (host_file.h says how). When the host fails a
// call (an I/O error, a lost mount), the call gives a disk error instead of
// a result, for DOS to hand to the critical-error handler, and the next
// call opens the host file afresh before it tries again: after "reset the
// disk and press a key" the disk may be another one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "machine/host_file.h"
#include "platform/dos.h"

namespace vexal::machine {

// A file call's outcome: a DOS result (which may be a DOS error), or, when
// the host failed, the critical error's code (CriticalErrorReport).
template <typename T>
struct FileOutcome {
  platform::DosResult<T> result{};
  std::optional<std::uint8_t> disk_error{};
  // The host's errno behind a failure or a short write, for the player to
  // say why; 0 when the host gave none.
  int host_cause = 0;
};

class DosFile {
 public:
  // 3Dh on a resolved host path.
  static FileOutcome<std::unique_ptr<DosFile>> Open(const std::filesystem::path& path, platform::OpenMode mode,
                                                    platform::Links links);
  // 3Ch: creates or empties the file, open for reading and writing.
  static FileOutcome<std::unique_ptr<DosFile>> Create(const std::filesystem::path& path);
  // A file nobody had, open for reading and writing; kFileExists when the
  // name is taken by anything at all.
  static FileOutcome<std::unique_ptr<DosFile>> CreateNew(const std::filesystem::path& path);

  FileOutcome<std::uint16_t> Read(std::span<std::uint8_t> buffer);
  FileOutcome<std::uint16_t> Write(std::span<const std::uint8_t> data);
  FileOutcome<std::uint32_t> Seek(platform::SeekOrigin origin, std::int32_t offset);
  // 68h.
  FileOutcome<bool> Commit();

  // The host file.
  const std::filesystem::path& path() const { return path_; }

  platform::OpenMode mode() const { return mode_; }
  platform::Links links() const { return links_; }
  std::uint32_t position() const { return position_; }

 private:
  DosFile(std::filesystem::path path, platform::OpenMode mode, platform::Links links, HostFile file)
      : path_(std::move(path)), mode_(mode), links_(links), file_(std::move(file)) {}
  static FileOutcome<std::unique_ptr<DosFile>> Opened(const std::filesystem::path& path, platform::OpenMode mode,
                                                      platform::Links links, HostResult<HostFile> host);
  // Opens the host file afresh after a failure; false while it cannot.
  bool Refresh();

  std::filesystem::path path_;
  platform::OpenMode mode_;
  platform::Links links_;
  HostFile file_;
  bool failed_ = false;  // the host failed the last call: reopen before the next
  std::uint32_t position_ = 0;
};

}  // namespace vexal::machine
