#include "machine/dos_file.h"

#include <algorithm>
#include <system_error>

namespace vexal::machine {

using platform::DosError;
using platform::DosResult;
using platform::OpenMode;
using platform::SeekOrigin;

namespace {

namespace fs = std::filesystem;

// The largest count a DOS read or write can carry in CX.
constexpr std::size_t kMaxTransfer = 0xFFFF;
// Positions from here on are where a pointer moved before the start lands.
constexpr std::uint32_t kWrappedPositions = 0x80000000;

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

DosResult<std::unique_ptr<DosFile>> DosFile::Open(const fs::path& path, OpenMode mode) {
  std::ios::openmode host_mode = std::ios::binary | std::ios::in;
  switch (mode) {
    case OpenMode::kReadOnly:
      break;
    case OpenMode::kWriteOnly:
    case OpenMode::kReadWrite:
      host_mode |= std::ios::out;
      break;
    default:
      return {.error = DosError::kInvalidAccessCode};
  }
  std::error_code error;
  if (!fs::exists(path, error)) return {.error = DosError::kFileNotFound};
  if (IsDirectory(path)) return {.error = DosError::kAccessDenied};
  std::unique_ptr<DosFile> file(new DosFile(path, mode));
  if (file->file_.open(path, host_mode) == nullptr) return {.error = DosError::kAccessDenied};
  return {.value = std::move(file)};
}

DosResult<std::unique_ptr<DosFile>> DosFile::Create(const fs::path& path) {
  if (IsDirectory(path)) return {.error = DosError::kAccessDenied};
  std::unique_ptr<DosFile> file(new DosFile(path, OpenMode::kReadWrite));
  const auto host_mode = std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc;
  if (file->file_.open(path, host_mode) == nullptr) return {.error = DosError::kAccessDenied};
  return {.value = std::move(file)};
}

DosResult<std::uint16_t> DosFile::Read(std::span<std::uint8_t> buffer) {
  if (mode_ == OpenMode::kWriteOnly) return {.error = DosError::kAccessDenied};
  const std::size_t count = std::min(buffer.size(), kMaxTransfer);
  if (position_ >= kWrappedPositions || count == 0) return {.value = 0};
  if (file_.pubseekpos(position_) == std::streampos(-1)) return {.value = 0};
  const std::streamsize read = file_.sgetn(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(count));
  const auto done = static_cast<std::uint16_t>(std::max<std::streamsize>(read, 0));
  position_ += done;
  return {.value = done};
}

DosResult<std::uint16_t> DosFile::Write(std::span<const std::uint8_t> data) {
  if (mode_ == OpenMode::kReadOnly || position_ >= kWrappedPositions) return {.error = DosError::kAccessDenied};
  if (data.empty()) {
    file_.pubsync();
    std::error_code error;
    fs::resize_file(path_, position_, error);
    if (error) return {.error = DosError::kAccessDenied};
    return {.value = 0};
  }
  const std::size_t count = std::min(data.size(), kMaxTransfer);
  if (file_.pubseekpos(position_) == std::streampos(-1)) return {.error = DosError::kAccessDenied};
  std::streamsize written =
      file_.sputn(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(count));
  // Bytes the host could not store (a full disk) are not counted: DOS
  // reports a short count, not an error.
  if (file_.pubsync() != 0) written = 0;
  const auto done = static_cast<std::uint16_t>(std::max<std::streamsize>(written, 0));
  position_ += done;
  return {.value = done};
}

DosResult<std::uint32_t> DosFile::Seek(SeekOrigin origin, std::int32_t offset) {
  std::int64_t base = 0;
  switch (origin) {
    case SeekOrigin::kStart:
      break;
    case SeekOrigin::kCurrent:
      base = position_;
      break;
    case SeekOrigin::kEnd: {
      const std::streampos end = file_.pubseekoff(0, std::ios::end);
      if (end == std::streampos(-1)) return {.error = DosError::kAccessDenied};
      base = static_cast<std::int64_t>(end);
      break;
    }
    default:
      return {.error = DosError::kInvalidFunction};
  }
  position_ = static_cast<std::uint32_t>(base + offset);
  return {.value = position_};
}

}  // namespace vexal::machine
