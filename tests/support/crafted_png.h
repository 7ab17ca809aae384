// PNG files made byte by byte, for what libpng's writer will not make: a
// header that claims more than the file holds.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace vexal::test {

// One chunk: its length, type, data and CRC, big-endian.
inline std::string PngChunk(const std::string& type, const std::string& data) {
  const auto word = [](std::uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
  };
  const std::string body = type + data;
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return word(static_cast<std::uint32_t>(data.size())) + body + word(static_cast<std::uint32_t>(crc));
}

// A valid header for an 8-bit true-colour image of `width` x `height`
// pixels, then the compressed bytes of a single row of one pixel: a file of
// about seventy bytes that claims an image of any size.
inline std::string PngClaimingSize(std::uint32_t width, std::uint32_t height) {
  std::string header;
  for (const std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(value >> shift);
  }
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, not interlaced
  const Bytef row[4] = {0, 0, 0, 0};                  // filter byte, one black pixel
  Bytef packed[64];
  uLongf packed_size = sizeof packed;
  compress(packed, &packed_size, row, sizeof row);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
         PngChunk("IDAT", std::string(reinterpret_cast<const char*>(packed), packed_size)) + PngChunk("IEND", "");
}

}  // namespace vexal::test
