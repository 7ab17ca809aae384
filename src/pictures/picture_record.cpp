#include "pictures/picture_record.h"

#include <algorithm>

namespace vexal::pictures {

std::uint16_t ReadRecord(std::span<const std::uint8_t> file, std::uint32_t offset, const PictureWorkAreas& areas) {
  // A seek beyond the end succeeds and every read there returns nothing.
  std::size_t at = std::min<std::size_t>(offset, file.size());
  return ReadRecordWith(
      [&](std::span<std::uint8_t> into) {
        const std::size_t count = std::min(into.size(), file.size() - at);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), count, into.begin());
        at += count;
      },
      areas);
}

}  // namespace vexal::pictures
