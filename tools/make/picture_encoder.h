// The picture encoder: an image to the record that DISK1.PIX and DISK2.PIX
// hold for it.
//
// The stages run backwards through the decoder's: the colours are reduced
// to 16 EGA colours and the pixels paired (picture_colours.h,
// picture_pairs.h); each pair index is combined by exclusive-or with the one
// two rows above; the values are run-length coded; the whole symbol stream,
// header included, gets an optimal prefix code.
//
// Run lengths: with N pairs in the table, a code below N is a literal, N is
// the escape before a literal of N or more, and a code c above N repeats
// the last value c - N times. Every table size from the number of pairs to
// 127 is tried (the table is filled up with copies of pair 0) and the one
// that gives the smallest record is kept: a small N leaves more codes for
// long runs, a larger one escapes fewer values. The first code is always a
// literal, since the decoder's last value is left over from the previous
// picture.
//
// The stream must hold exactly 4M + 3 symbols, and every symbol up to that
// count is read as a code, so the stream is never padded at its end.
// Instead it is lengthened from inside, in ways that give the same values:
// a literal becomes escape and literal, a run is split in two, a run of one
// becomes an escaped literal of the value it repeats. Only a picture of one
// or two pairs of pixels can lack the room; its table then takes one more
// entry, which moves the length by two.
//
// When a picture has an odd number of pair indices, the decoder leaves the
// last one without its exclusive-or, and so does the encoder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture_pairs.h"
#include "pictures/picture_areas.h"
#include "png/png_reader.h"

namespace vexal::make {

// The picture as its stream holds it.
struct PairPicture {
  unsigned width = 0;   // even, at most 640
  unsigned height = 0;  // rows
  std::array<std::uint8_t, kPaletteRegisters> palette{};  // palette values of the registers
  std::vector<PixelPair> pairs;                            // 1 to 127
  std::vector<std::uint8_t> indices;                       // height x width / 2, each below pairs.size()
};

struct RecordFacts {
  unsigned pair_count = 0;     // N, the table's size and the escape code
  std::uint32_t symbols = 0;   // L = 4M + 3
  std::size_t tree_bytes = 0;  // T
  std::size_t stream_bytes = 0;

  std::size_t record_bytes() const { return 1 + tree_bytes + 2 + stream_bytes; }
  // Within PictureInput, SymbolBuffer and the one-byte tree length.
  bool fits() const {
    return symbols <= pictures::kSymbolBufferBytes && stream_bytes <= pictures::kPictureInputBytes &&
           tree_bytes <= 255;
  }
};

struct CodedRecord {
  std::vector<std::uint8_t> bytes;  // T, the tree, M, the bit stream
  RecordFacts facts;
};

// The record with a table of `pair_count` entries (from pairs.size() to
// 127), or one more when the stream has no room for its length. Nothing
// when even 127 entries leave none.
std::optional<CodedRecord> CodeRecord(const PairPicture& picture, unsigned pair_count);

// The smallest record over every table size that fits the decoder.
std::optional<CodedRecord> SmallestRecord(const PairPicture& picture);

struct PictureOptions {
  pictures::PictureMode mode = pictures::PictureMode::kWindow;  // the rows allowed: 266, or 350 for the title
  bool dither = false;
  unsigned max_pairs = kMaxPairs;
};

struct EncodedPicture {
  CodedRecord record;
  std::array<std::uint8_t, kPaletteRegisters> palette{};  // palette values of the registers
  unsigned colours_used = 0;
  unsigned pairs_used = 0;
  bool exact = false;             // the picture shows every pixel of the image as it is
  bool pairs_cut_to_fit = false;  // fewer pairs than options.max_pairs, to fit the decoder's limits
  std::string error;              // set: the image is refused
};

// Why an image of this size cannot be a picture in `mode` (too wide, an odd
// width, too high, empty); empty when it can.
std::string PictureSizeRefusal(unsigned width, unsigned height, pictures::PictureMode mode);

// A picture that would be over the decoder's limits is refused when it
// would be shown exactly; one that is shown approximately anyway keeps as
// many pairs as fit. So is an image of a size PictureSizeRefusal refuses.
EncodedPicture EncodePicture(const png::Image& image, const PictureOptions& options);

}  // namespace vexal::make
