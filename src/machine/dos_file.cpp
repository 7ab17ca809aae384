/*
 * Turns host file results into DOS outcomes around a single file pointer. Each way of opening
 * hands its host result to Opened, which either wraps the file in a DosFile or maps the host
 * error. Calls that touch the host file go through Refresh first, so a failure recorded in failed_
 * is cleared by a reopen at the start of a later call. The pointer advances by the count the host
 * reports, so a failed read can be tried again at the same place.
 */
#include "machine/dos_file.h"

#include <algorithm>
#include <cerrno>

namespace vexal::machine {

using platform::CriticalErrorReport;
using platform::DosError;
using platform::Links;
using platform::OpenMode;
using platform::SeekOrigin;

namespace {

namespace fs = std::filesystem;

// The largest count a DOS read or write can carry in CX.
constexpr std::size_t kMaxTransfer = 0xFFFF;
// Positions from here on are where a pointer moved before the start lands.
constexpr std::uint32_t kWrappedPositions = 0x80000000;

template <typename T>
FileOutcome<T> Done(T value) {
  return {.result = {.value = std::move(value)}};
}
template <typename T>
FileOutcome<T> Refused(DosError error, int host_cause = 0) {
  return {.result = {.error = error}, .host_cause = host_cause};
}
// `result` stays at its default here, so a caller has to look at disk_error before it trusts
// `result`.
template <typename T>
FileOutcome<T> DiskError(std::uint8_t code, int host_cause = 0) {
  return {.disk_error = code, .host_cause = host_cause};
}

}  // namespace

FileOutcome<std::unique_ptr<DosFile>> DosFile::Opened(const fs::path& path, OpenMode mode, Links links,
                                                      HostResult<HostFile> host) {
  using Outcome = std::unique_ptr<DosFile>;
  switch (host.error) {
    case HostError::kNone:
      // The constructor is private, so std::make_unique could not reach it.
      return Done(std::unique_ptr<DosFile>(new DosFile(path, mode, links, std::move(host.value))));
    case HostError::kMissing:
      return Refused<Outcome>(DosError::kFileNotFound, host.cause);
    case HostError::kExists:
      return Refused<Outcome>(DosError::kFileExists, host.cause);
    case HostError::kTooManyOpen:
      return Refused<Outcome>(DosError::kTooManyOpenFiles, host.cause);
    case HostError::kRefused:
      return Refused<Outcome>(DosError::kAccessDenied, host.cause);
    // Leaves the switch for the disk error below: a fault goes to the critical-error path, while
    // the cases above are ordinary DOS errors.
    case HostError::kFault:
      break;
  }
  return DiskError<Outcome>(CriticalErrorReport::kGeneralFailure, host.cause);
}

FileOutcome<std::unique_ptr<DosFile>> DosFile::Open(const fs::path& path, OpenMode mode, Links links) {
  // Checked before the host is asked, so a bad mode gives kInvalidAccessCode even when the file
  // does not exist.
  if (mode != OpenMode::kReadOnly && mode != OpenMode::kWriteOnly && mode != OpenMode::kReadWrite) {
    return Refused<std::unique_ptr<DosFile>>(DosError::kInvalidAccessCode);
  }
  return Opened(path, mode, links, HostFile::Open(path, mode, links));
}

// A file made or emptied for writing is never reached through a link, so
// reopening it refuses links too.
FileOutcome<std::unique_ptr<DosFile>> DosFile::Create(const fs::path& path) {
  return Opened(path, OpenMode::kReadWrite, Links::kRefuse, HostFile::CreateOrEmpty(path));
}

FileOutcome<std::unique_ptr<DosFile>> DosFile::CreateNew(const fs::path& path) {
  return Opened(path, OpenMode::kReadWrite, Links::kRefuse, HostFile::CreateNew(path));
}

bool DosFile::Refresh() {
  if (!failed_) return true;
  // Reopens with the stored path, mode and link rule, never through a creating call. position_ is
  // kept, so the retried call carries on at the same offset. While the reopen fails, failed_ stays
  // set and the next call tries again.
  HostResult<HostFile> reopened = HostFile::Open(path_, mode_, links_);
  if (!reopened.ok()) return false;
  file_ = std::move(reopened.value);
  failed_ = false;
  return true;
}

FileOutcome<std::uint16_t> DosFile::Read(std::span<std::uint8_t> buffer) {
  if (mode_ == OpenMode::kWriteOnly) return Refused<std::uint16_t>(DosError::kAccessDenied);
  // The cap keeps the returned count within 16 bits: a buffer of 70,000 bytes reads at most
  // 65,535.
  const std::size_t count = std::min(buffer.size(), kMaxTransfer);
  // Answered before Refresh, so these reads succeed with 0 even while the host file cannot be
  // reopened.
  if (position_ >= kWrappedPositions || count == 0) return Done<std::uint16_t>(0);
  if (!Refresh()) return DiskError<std::uint16_t>(CriticalErrorReport::kGeneralFailure);
  const HostResult<std::size_t> read = file_.ReadAt(position_, buffer.first(count));
  if (!read.ok()) {
    failed_ = true;
    return DiskError<std::uint16_t>(CriticalErrorReport::kReadFault);
  }
  position_ += static_cast<std::uint32_t>(read.value);
  return Done(static_cast<std::uint16_t>(read.value));
}

FileOutcome<std::uint16_t> DosFile::Write(std::span<const std::uint8_t> data) {
  if (mode_ == OpenMode::kReadOnly || position_ >= kWrappedPositions) {
    return Refused<std::uint16_t>(DosError::kAccessDenied);
  }
  if (!Refresh()) return DiskError<std::uint16_t>(CriticalErrorReport::kGeneralFailure);
  // An empty write sets the file's length to the pointer: at position 100, a file of 300 bytes is
  // cut to 100.
  if (data.empty()) {
    if (!file_.Resize(position_)) return Refused<std::uint16_t>(DosError::kAccessDenied, errno);
    return Done<std::uint16_t>(0);
  }
  const std::size_t count = std::min(data.size(), kMaxTransfer);
  // Bytes the host could not store (a full disk) are not counted: DOS
  // reports a short count, not an error.
  const HostResult<std::size_t> written = file_.WriteAt(position_, data.first(count));
  position_ += static_cast<std::uint32_t>(written.value);
  FileOutcome<std::uint16_t> outcome = Done(static_cast<std::uint16_t>(written.value));
  // Set on a successful outcome too, so the reason for a short count is not lost.
  outcome.host_cause = written.cause;
  return outcome;
}

FileOutcome<std::uint32_t> DosFile::Seek(SeekOrigin origin, std::int32_t offset) {
  // 64 bits hold any 32-bit position plus a signed offset without overflow; the cast at the end
  // does the wrapping.
  std::int64_t base = 0;
  switch (origin) {
    case SeekOrigin::kStart:
      break;
    case SeekOrigin::kCurrent:
      base = position_;
      break;
    // Only this origin needs the host, so the other two work while the host is failing.
    case SeekOrigin::kEnd: {
      if (!Refresh()) return DiskError<std::uint32_t>(CriticalErrorReport::kGeneralFailure);
      const HostResult<std::uint64_t> size = file_.Size();
      if (!size.ok()) {
        failed_ = true;
        return DiskError<std::uint32_t>(CriticalErrorReport::kSeekError);
      }
      base = static_cast<std::int64_t>(size.value);
      break;
    }
    default:
      return Refused<std::uint32_t>(DosError::kInvalidFunction);
  }
  // From the start, offset -1 gives 0xFFFFFFFF, which counts as wrapped; moving +2 from there
  // gives 0x100000001, cut to position 1.
  position_ = static_cast<std::uint32_t>(base + offset);
  return Done(position_);
}

FileOutcome<bool> DosFile::Commit() {
  // A failed reopen is reported here as a DOS error, not as a disk error as in Read and Write.
  if (!Refresh()) return Refused<bool>(DosError::kAccessDenied);
  const HostStatus synced = file_.Sync();
  if (!synced.ok()) return Refused<bool>(DosError::kAccessDenied, synced.cause);
  return Done(true);
}

}  // namespace vexal::machine
