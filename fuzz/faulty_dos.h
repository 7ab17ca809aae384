// A DOS whose file calls fail as a plan says: a full disk, a failing
// drive, a file that vanishes between two calls. It passes every call to
// the DOS beneath it unless the plan fails it.
//
// Each file call (open, create, create unique, commit, read, write, seek,
// close, delete, rename)
// takes the next byte of the plan; once the plan is used up every call goes
// through.
//   0x00-0xBF  the call goes through;
//   0xC0-0xDF  the call fails with one of DOS's errors and does nothing
//              (a close still closes: the handle is gone either way);
//   0xE0-0xFF  a read or a write moves only (byte - 0xE0) 32nds of its
//              bytes, as at a full disk or the end of a file; any other
//              call goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos.h"
#include "support/forwarding_dos.h"

namespace vexal::fuzz {

class FaultyDos final : public test::ForwardingDos {
 public:
  FaultyDos(platform::Dos& real, std::span<const std::uint8_t> plan) : ForwardingDos(real), plan_(plan) {}

  // How many calls the plan has failed or cut short so far.
  std::size_t faults() const { return faults_; }

  platform::DosResult<platform::FileHandle> OpenFile(std::string_view name, platform::OpenMode mode,
                                                     platform::Links links) override;
  platform::DosResult<platform::FileHandle> CreateFile(std::string_view name) override;
  platform::DosResult<platform::Dos::UniqueFile> CreateUniqueFile(std::string_view directory) override;
  platform::DosError CommitFile(platform::FileHandle handle) override;
  platform::DosResult<std::uint16_t> ReadFile(platform::FileHandle handle, std::span<std::uint8_t> buffer) override;
  platform::DosResult<std::uint16_t> WriteFile(platform::FileHandle handle,
                                               std::span<const std::uint8_t> data) override;
  platform::DosResult<std::uint32_t> SeekFile(platform::FileHandle handle, platform::SeekOrigin origin,
                                              std::int32_t offset) override;
  platform::DosError CloseFile(platform::FileHandle handle) override;
  platform::DosError DeleteFile(std::string_view name) override;
  platform::DosError RenameFile(std::string_view old_name, std::string_view new_name) override;

 private:
  // What the plan does to the call at hand.
  struct Fault {
    bool fails = false;
    platform::DosError error = platform::DosError::kNone;
    std::uint8_t kept_32nds = 32;  // of a read's or a write's bytes
  };
  Fault NextFault();
  // How many of `size` bytes a read or a write moves.
  std::size_t Kept(const Fault& fault, std::size_t size);

  std::span<const std::uint8_t> plan_;
  std::size_t next_ = 0;
  std::size_t faults_ = 0;
};

}  // namespace vexal::fuzz
