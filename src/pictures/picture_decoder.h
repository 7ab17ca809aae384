// Picture decoding: the prefix code turns the record's bit stream into
// PictureStream; its header gives the size, the palette and the pixel
// pairs; the rest is run lengths of pair indices, each combined by
// exclusive-or with the index two rows above, and the pairs' colours are
// packed into the four planes, eight pixels to a byte, leftmost in bit 7.
//
// Decoding is split where the palette goes to the display: DecodeHeader
// leaves the palette in the header, the loader sends it to the attribute
// controller, and DecodePlanes then fills PlaneBuffers. Nothing is
// allocated; everything lives in the work areas.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pictures/picture_areas.h"

namespace vexal::pictures {

// A palette value (bits 5-4 red, 3-2 green, 1-0 blue, two bits each) in
// the EGA palette-register layout: each component's high bit to its
// two-thirds bit (0 blue, 1 green, 2 red), its low bit to its one-third
// bit (3 blue, 4 green, 5 red). Bit 6 is ignored.
constexpr std::uint8_t ToPaletteRegister(std::uint8_t value) {
  constexpr int kFromBit[6] = {1, 3, 5, 0, 2, 4};
  std::uint8_t out = 0;
  for (int bit = 0; bit < 6; ++bit) out |= static_cast<std::uint8_t>(((value >> kFromBit[bit]) & 1) << bit);
  return out;
}

struct PictureHeader {
  std::uint32_t symbol_count = 0;  // L, as far as the bit stream and SymbolBuffer reach
  std::size_t bits_read = 0;       // of PictureInput, for those symbols
  std::uint8_t pair_count = 0;     // N, also the escape code
  std::uint16_t row_pairs = 0;     // P; the width is 2P
  std::uint16_t lines = 0;         // PictureLines: H after the layout's limit
  std::uint16_t band_left = 0;     // first screen column of the picture
  std::uint16_t band_right = 0;    // one past its last
  std::array<std::uint8_t, 16> palette{};  // palette registers 0-15, converted

  std::uint16_t width() const { return static_cast<std::uint16_t>(2 * row_pairs); }
  std::uint32_t picture_bytes() const { return kRowBytes * lines; }  // PictureBytes
};

// What the run lengths gave for the picture's own rows: a well-formed
// stream makes exactly their pair indices.
struct PlanesOutcome {
  bool stream_short = false;  // the stream ended before the rows were filled
  bool values_left = false;   // codes, or a run, left over after them
};

class PictureDecoder {
 public:
  // Stage 1 and 2: decodes L = 4M + 3 symbols of the bit stream in
  // PictureInput through PictureTree into SymbolBuffer, reads the header
  // and fills PairTable. PictureTree and PictureInput must hold the
  // record.
  //
  // Damaged records stay inside the work areas: L is cut to what
  // SymbolBuffer holds, and to the symbols completed when the bit stream
  // runs out at the end of PictureInput (a tree that loops without a leaf
  // ends there too); a width above 640 is taken as 640, and a height above
  // the layout's rows (266 in a window, 350 for the title) as those rows.
  PictureHeader DecodeHeader(const PictureWorkAreas& areas, std::uint16_t m, PictureMode mode);

  // Stage 3 and 4: the run lengths, the exclusive-or and the pairs, into
  // PlaneBuffers in the layout of `mode`: a window picture at the bottom
  // of 266-row planes, a title over all 350 rows. Columns outside the
  // band are colour 0.
  PlanesOutcome DecodePlanes(const PictureWorkAreas& areas, const PictureHeader& header, PictureMode mode);

  // The last run value carries over from one picture to the next.
  std::uint8_t last_run_value() const { return last_run_value_; }
  void set_last_run_value(std::uint8_t value) { last_run_value_ = value; }

 private:
  std::uint8_t last_run_value_ = 0;
};

}  // namespace vexal::pictures
