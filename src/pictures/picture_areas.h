// The work areas of picture decoding. Their sizes are fixed by the memory
// request; a record that would need more is damaged, and the decoder keeps
// to these areas whatever the record says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vexal::pictures {

inline constexpr std::size_t kPictureTreeBytes = 256;        // PictureTree
inline constexpr std::size_t kPictureInputBytes = 40960;     // PictureInput: the bit stream
inline constexpr std::size_t kSymbolBufferBytes = 65520;     // SymbolBuffer: PictureStream
inline constexpr std::size_t kPairTableBytes = 256;          // PairTable
inline constexpr std::size_t kBlockValues = 16384;           // pair indices per block
inline constexpr std::size_t kMaxRowPairs = 320;             // 640 pixels
inline constexpr std::size_t kPixelIndexBufferBytes = 2 * kMaxRowPairs + kBlockValues;  // 17,024

inline constexpr unsigned kScreenColumns = 640;
inline constexpr unsigned kRowBytes = 80;
inline constexpr unsigned kWindowRows = 266;
inline constexpr unsigned kTitleRows = 350;
inline constexpr std::size_t kWindowPlaneBytes = kRowBytes * kWindowRows;  // 21,280
inline constexpr std::size_t kTitlePlaneBytes = kRowBytes * kTitleRows;    // 28,000
// PictureInput first, then the four planes over it once the bit stream is
// decoded; the request gives the area a little more than four title planes.
inline constexpr std::size_t kPictureAreaBytes = 0x1BB80;
static_assert(kPictureAreaBytes >= 4 * kTitlePlaneBytes && kPictureAreaBytes >= kPictureInputBytes);

inline constexpr unsigned kPictureNumbers = 32;
inline constexpr unsigned kTitlePicture = 30;
inline constexpr std::size_t kPictureIndexBytes = 2 * 4 * kPictureNumbers;  // PictureIndex

enum class PictureMode : std::uint8_t { kWindow, kTitle };

constexpr std::size_t PlaneBytes(PictureMode mode) {
  return mode == PictureMode::kTitle ? kTitlePlaneBytes : kWindowPlaneBytes;
}

// Views of the regions of the memory request that decoding works in.
struct PictureWorkAreas {
  std::span<std::uint8_t, kPictureTreeBytes> tree;
  std::span<std::uint8_t, kPictureAreaBytes> picture_area;  // PictureInput, then PlaneBuffers
  std::span<std::uint8_t, kSymbolBufferBytes> symbols;
  std::span<std::uint8_t, kPairTableBytes> pair_table;
  std::span<std::uint8_t, kPixelIndexBufferBytes> pixel_indices;

  std::span<std::uint8_t, kPictureInputBytes> input() const { return picture_area.first<kPictureInputBytes>(); }
  // Plane k of PlaneBuffers in the given layout.
  std::span<std::uint8_t> plane(PictureMode mode, unsigned k) const {
    return picture_area.subspan(PlaneBytes(mode) * k, PlaneBytes(mode));
  }
};

// Work areas of their own, for tools and tests; the system's live in its
// memory request. Large: allocate it, do not put it on the stack.
struct PictureBuffers {
  std::array<std::uint8_t, kPictureTreeBytes> tree{};
  std::array<std::uint8_t, kPictureAreaBytes> picture_area{};
  std::array<std::uint8_t, kSymbolBufferBytes> symbols{};
  std::array<std::uint8_t, kPairTableBytes> pair_table{};
  std::array<std::uint8_t, kPixelIndexBufferBytes> pixel_indices{};

  PictureWorkAreas areas() { return {tree, picture_area, symbols, pair_table, pixel_indices}; }
};

}  // namespace vexal::pictures
