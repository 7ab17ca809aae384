// PictureIndex, from vexal4: for each picture number 0-31 a 32-bit offset,
// least significant byte first, of its record in DISK1.PIX (bytes 0-127)
// and in DISK2.PIX (bytes 128-255). A picture is on a disk exactly when the
// most significant byte of that disk's entry is 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "pictures/picture_areas.h"

namespace vexal::pictures {

// The record offset of picture `number` on disk 1 or 2, or nothing when the
// picture is not on that disk. Numbers above 31 are on neither disk.
inline std::optional<std::uint32_t> IndexEntry(std::span<const std::uint8_t, kPictureIndexBytes> index,
                                               unsigned disk, unsigned number) {
  if (number >= kPictureNumbers || disk < 1 || disk > 2) return std::nullopt;
  const std::size_t at = (disk - 1) * 4 * kPictureNumbers + 4 * number;
  if (index[at + 3] != 0) return std::nullopt;
  return static_cast<std::uint32_t>(index[at] | index[at + 1] << 8 | index[at + 2] << 16);
}

}  // namespace vexal::pictures
