/*
 * Replays a plan of bytes as faults in front of another DOS. Each override draws one Fault from
 * NextFault before anything else, so the outcome depends only on the plan and the order of the
 * calls. A failing fault is answered here, and otherwise the call goes on to ForwardingDos. Reads
 * and writes also pass their size through Kept, which turns the fault's fraction into a byte
 * count. The position in the plan and the fault count are shared by all the calls.
 */
#include "faulty_dos.h"

#include <array>

namespace vexal::fuzz {
namespace {

using platform::DosError;

// What DOS answers a file call that cannot be done.
constexpr std::array kErrors = {
    DosError::kFileNotFound, DosError::kPathNotFound,       DosError::kTooManyOpenFiles,
    DosError::kAccessDenied, DosError::kInvalidHandle,      DosError::kInvalidAccessCode,
    DosError::kFailedByCriticalErrorHandler,
};

constexpr std::uint8_t kFirstFailure = 0xC0;
constexpr std::uint8_t kFirstShortening = 0xE0;

}  // namespace

// Tests the higher range first, since a shortening byte is also above kFirstFailure. Only failures
// are counted here; whether a shortening takes effect depends on the size, so Kept counts those.
FaultyDos::Fault FaultyDos::NextFault() {
  if (next_ >= plan_.size()) return {};
  const std::uint8_t byte = plan_[next_++];
  if (byte >= kFirstShortening) return {.kept_32nds = static_cast<std::uint8_t>(byte - kFirstShortening)};
  if (byte >= kFirstFailure) {
    ++faults_;
    // The remainder keeps the index inside the table: 0xC9 gives 9 % 7 = 2, kTooManyOpenFiles.
    return {.fails = true, .error = kErrors[(byte - kFirstFailure) % kErrors.size()]};
  }
  return {};
}

std::size_t FaultyDos::Kept(const Fault& fault, std::size_t size) {
  // Rounds down: 0xF0 keeps 16/32, so 100 bytes become 50 and 1 byte becomes 0. A default Fault
  // keeps 32/32, the whole size.
  const std::size_t kept = size * fault.kept_32nds / 32;
  if (kept < size) ++faults_;
  return kept;
}

platform::DosResult<platform::FileHandle> FaultyDos::OpenFile(std::string_view name, platform::OpenMode mode,
                                                              platform::Links links) {
  // A shortening byte is used up here without effect and is not counted.
  if (const Fault fault = NextFault(); fault.fails) return {.error = fault.error};
  return ForwardingDos::OpenFile(name, mode, links);
}

platform::DosResult<platform::FileHandle> FaultyDos::CreateFile(std::string_view name) {
  if (const Fault fault = NextFault(); fault.fails) return {.error = fault.error};
  return ForwardingDos::CreateFile(name);
}

platform::DosResult<platform::Dos::UniqueFile> FaultyDos::CreateUniqueFile(std::string_view directory) {
  if (const Fault fault = NextFault(); fault.fails) return {.error = fault.error};
  return ForwardingDos::CreateUniqueFile(directory);
}

platform::DosError FaultyDos::CommitFile(platform::FileHandle handle) {
  if (const Fault fault = NextFault(); fault.fails) return fault.error;
  return ForwardingDos::CommitFile(handle);
}

platform::DosResult<std::uint16_t> FaultyDos::ReadFile(platform::FileHandle handle, std::span<std::uint8_t> buffer) {
  const Fault fault = NextFault();
  if (fault.fails) return {.error = fault.error};
  // Kept never exceeds the buffer's size, as first() requires.
  return ForwardingDos::ReadFile(handle, buffer.first(Kept(fault, buffer.size())));
}

platform::DosResult<std::uint16_t> FaultyDos::WriteFile(platform::FileHandle handle,
                                                        std::span<const std::uint8_t> data) {
  const Fault fault = NextFault();
  if (fault.fails) return {.error = fault.error};
  // A write of no bytes cuts the file, so a shortened write of some bytes
  // never becomes one.
  const std::size_t kept = Kept(fault, data.size());
  // Reports success with no bytes written, so the caller must compare the count.
  if (kept == 0 && !data.empty()) return {.value = 0};
  return ForwardingDos::WriteFile(handle, data.first(kept));
}

platform::DosResult<std::uint32_t> FaultyDos::SeekFile(platform::FileHandle handle, platform::SeekOrigin origin,
                                                       std::int32_t offset) {
  if (const Fault fault = NextFault(); fault.fails) return {.error = fault.error};
  return ForwardingDos::SeekFile(handle, origin, offset);
}

platform::DosError FaultyDos::CloseFile(platform::FileHandle handle) {
  // Draws the fault first but closes regardless; a planned error then replaces the real result.
  const Fault fault = NextFault();
  const DosError closed = ForwardingDos::CloseFile(handle);
  return fault.fails ? fault.error : closed;
}

platform::DosError FaultyDos::DeleteFile(std::string_view name) {
  if (const Fault fault = NextFault(); fault.fails) return fault.error;
  return ForwardingDos::DeleteFile(name);
}

platform::DosError FaultyDos::RenameFile(std::string_view old_name, std::string_view new_name) {
  if (const Fault fault = NextFault(); fault.fails) return fault.error;
  return ForwardingDos::RenameFile(old_name, new_name);
}

}  // namespace vexal::fuzz
