// One open file of the software DOS: a host file with a DOS file pointer.
//
// DOS keeps one pointer for reading and writing. A pointer moved before the
// start of the file wraps round to a huge position, as in DOS; reads there
// find nothing and writes fail. A write past the end fills the gap with
// zeros.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

#include "platform/dos.h"

namespace vexal::machine {

class DosFile {
 public:
  // 3Dh on a resolved host path.
  static platform::DosResult<std::unique_ptr<DosFile>> Open(const std::filesystem::path& path, platform::OpenMode mode);
  // 3Ch: creates or empties the file, open for reading and writing.
  static platform::DosResult<std::unique_ptr<DosFile>> Create(const std::filesystem::path& path);

  platform::DosResult<std::uint16_t> Read(std::span<std::uint8_t> buffer);
  platform::DosResult<std::uint16_t> Write(std::span<const std::uint8_t> data);
  platform::DosResult<std::uint32_t> Seek(platform::SeekOrigin origin, std::int32_t offset);

 private:
  DosFile(std::filesystem::path path, platform::OpenMode mode) : path_(std::move(path)), mode_(mode) {}

  std::filesystem::path path_;
  platform::OpenMode mode_;
  std::filebuf file_;
  std::uint32_t position_ = 0;
};

}  // namespace vexal::machine
