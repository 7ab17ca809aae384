// The picture decoder on any record: the loader's reads, the header, the
// run lengths and the planes. The first byte chooses the layout (bit 0 set:
// the title's); the rest is the picture file, with the record at its start.
// Each work area is an allocation of its own, so that a step outside one is
// caught rather than landing in the next.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "check.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_record.h"

namespace {

using namespace vexal::pictures;
using vexal::fuzz::Check;

template <std::size_t N>
std::span<std::uint8_t, N> Area(std::vector<std::uint8_t>& bytes) {
  return std::span<std::uint8_t, N>(bytes.data(), N);
}

// For each byte of a row, the bits of the columns outside the band
// (leftmost pixel in bit 7).
std::array<std::uint8_t, kRowBytes> OutsideBand(const PictureHeader& header) {
  std::array<std::uint8_t, kRowBytes> masks{};
  for (unsigned x = 0; x < kScreenColumns; ++x) {
    if (x < header.band_left || x >= header.band_right) masks[x / 8] |= static_cast<std::uint8_t>(0x80 >> x % 8);
  }
  return masks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const PictureMode mode = data[0] & 1 ? PictureMode::kTitle : PictureMode::kWindow;
  const std::span<const std::uint8_t> file(data + 1, size - 1);

  std::vector<std::uint8_t> tree(kPictureTreeBytes), picture_area(kPictureAreaBytes), symbols(kSymbolBufferBytes),
      pair_table(kPairTableBytes), pixel_indices(kPixelIndexBufferBytes);
  const PictureWorkAreas areas{Area<kPictureTreeBytes>(tree), Area<kPictureAreaBytes>(picture_area),
                               Area<kSymbolBufferBytes>(symbols), Area<kPairTableBytes>(pair_table),
                               Area<kPixelIndexBufferBytes>(pixel_indices)};

  PictureDecoder decoder;
  const std::uint16_t m = ReadRecord(file, 0, areas);
  const PictureHeader header = decoder.DecodeHeader(areas, m, mode);
  const unsigned rows = mode == PictureMode::kTitle ? kTitleRows : kWindowRows;
  Check(header.symbol_count <= kSymbolBufferBytes, "the symbols fit SymbolBuffer");
  Check(header.width() <= kScreenColumns, "the width is at most 640");
  Check(header.lines <= rows, "the height is at most the layout's rows");
  Check(header.band_left <= header.band_right && header.band_right <= kScreenColumns, "the band is on the screen");

  decoder.DecodePlanes(areas, header, mode);
  const unsigned first_row = mode == PictureMode::kTitle ? 0 : kWindowRows - header.lines;
  const std::array<std::uint8_t, kRowBytes> outside = OutsideBand(header);
  for (unsigned k = 0; k < 4; ++k) {
    const std::span<const std::uint8_t> plane = areas.plane(mode, k);
    for (unsigned r = first_row; r < rows; ++r) {
      for (unsigned b = 0; b < kRowBytes; ++b) {
        Check((plane[r * kRowBytes + b] & outside[b]) == 0, "the columns outside the band are colour 0");
      }
    }
  }
  return 0;
}
