#include "pictures/picture_decoder.h"

#include <algorithm>
#include <cstring>

namespace vexal::pictures {
namespace {

constexpr unsigned kHeaderSymbols = 22;  // ignored, N, P, H, 16 palette values

// Stage 1: symbols through the tree, bit by bit, most significant bit of
// each input byte first; the reader is never reset between symbols.
std::uint32_t DecodeSymbols(const PictureWorkAreas& areas, std::uint32_t wanted) {
  const std::uint8_t* tree = areas.tree.data();
  const std::uint8_t* input = areas.input().data();
  std::uint8_t* out = areas.symbols.data();
  wanted = std::min<std::uint32_t>(wanted, kSymbolBufferBytes);
  std::size_t byte = 0;
  unsigned bit = 0x80;
  for (std::uint32_t count = 0; count < wanted; ++count) {
    unsigned node = 0;
    for (;;) {
      if (byte == kPictureInputBytes) return count;
      const bool one = (input[byte] & bit) != 0;
      bit >>= 1;
      if (bit == 0) {
        bit = 0x80;
        ++byte;
      }
      // Byte 2i is node i's branch for a 1 bit, byte 2i + 1 for a 0 bit; a
      // branch below 0x80 names a node, so the tree is never left.
      const std::uint8_t branch = tree[2 * node + (one ? 0 : 1)];
      if (branch & 0x80) {
        out[count] = branch & 0x7F;
        break;
      }
      node = branch;
    }
  }
  return wanted;
}

std::uint16_t SymbolPair(const std::uint8_t* symbols) {
  return static_cast<std::uint16_t>(symbols[0] << 6 | symbols[1]);
}

// Stage 3: run lengths into blocks of pair indices at bytes W onward of
// PixelIndexBuffer, each combined with the index two rows (W bytes) back.
class IndexStream {
 public:
  IndexStream(const PictureWorkAreas& areas, const PictureHeader& header, std::uint8_t last_run_value)
      : symbols_(areas.symbols.data()),
        buffer_(areas.pixel_indices.data()),
        end_(header.symbol_count),
        width_(header.width()),
        escape_(header.pair_count),
        position_(kHeaderSymbols + 2u * header.pair_count),
        last_(last_run_value) {
    std::fill_n(buffer_, width_, std::uint8_t{0});  // the two rows above the picture
    DecodeBlock();
  }

  std::uint8_t Next() {
    if (read_ == width_ + kBlockValues) DecodeBlock();
    return buffer_[read_++];
  }

  std::uint8_t last_run_value() const { return last_; }

 private:
  void DecodeBlock() {
    std::uint8_t* block = buffer_ + width_;
    std::size_t count = 0;
    while (count < kBlockValues) {
      // The counter is sixteen bits: a block asked for after the stream's
      // end finds it at 0 and repeats the last value.
      if (--run_ != 0) {
        block[count++] = last_;
        continue;
      }
      if (position_ >= end_) break;
      const std::uint8_t code = symbols_[position_++];
      if (code < escape_) {
        last_ = code;
        run_ = 1;
      } else if (code == escape_) {
        last_ = position_ < kSymbolBufferBytes ? symbols_[position_] : 0;
        ++position_;
        run_ = 1;
      } else {
        run_ = static_cast<std::uint16_t>(code - escape_);
      }
      block[count++] = last_;
    }
    // An odd last value (only at the end of the stream) stays as decoded.
    const std::size_t even = count & ~std::size_t{1};
    for (std::size_t i = 0; i < even; ++i) buffer_[width_ + i] ^= buffer_[i];
    // The last two rows of the block become the rows above the next one;
    // the source lies above the destination, so an upward copy is right.
    std::memmove(buffer_, buffer_ + even, width_);
    read_ = width_;
  }

  const std::uint8_t* symbols_;
  std::uint8_t* buffer_;
  std::uint32_t end_;
  std::size_t width_;
  std::uint8_t escape_;
  std::uint32_t position_;
  std::uint16_t run_ = 1;
  std::uint8_t last_;
  std::size_t read_ = 0;
};

// Colour bit k of a pixel as bit 8k, so that eight pixels shifted in one by
// one leave plane k's byte in byte k.
constexpr std::uint32_t Spread(unsigned colour) {
  return (colour & 1) | (colour & 2) << 7 | (colour & 4) << 14 | (colour & 8) << 21;
}

}  // namespace

PictureHeader PictureDecoder::DecodeHeader(const PictureWorkAreas& areas, std::uint16_t m, PictureMode mode) {
  PictureHeader header;
  header.symbol_count = DecodeSymbols(areas, 4u * m + 3);
  const std::uint8_t* symbols = areas.symbols.data();
  header.pair_count = symbols[1];
  header.row_pairs = std::min<std::uint16_t>(SymbolPair(symbols + 2), kMaxRowPairs);
  header.band_left = static_cast<std::uint16_t>((kScreenColumns - header.width()) / 2);
  header.band_right = static_cast<std::uint16_t>(header.band_left + header.width());
  const unsigned rows = mode == PictureMode::kTitle ? kTitleRows : kWindowRows;
  header.lines = std::min<std::uint16_t>(SymbolPair(symbols + 4), static_cast<std::uint16_t>(rows));
  for (unsigned i = 0; i < 16; ++i) header.palette[i] = ToPaletteRegister(symbols[6 + i]);
  std::copy_n(symbols + kHeaderSymbols, 2u * header.pair_count, areas.pair_table.begin());
  return header;
}

void PictureDecoder::DecodePlanes(const PictureWorkAreas& areas, const PictureHeader& header, PictureMode mode) {
  IndexStream indices(areas, header, last_run_value_);
  const std::uint8_t* pairs = areas.pair_table.data();
  const std::uint8_t right_offset = header.pair_count;

  std::uint8_t* planes = areas.picture_area.data();
  const std::size_t plane_bytes = PlaneBytes(mode);
  const unsigned first_row = mode == PictureMode::kTitle ? 0 : kWindowRows - header.lines;
  const unsigned last_row = mode == PictureMode::kTitle ? kTitleRows : kWindowRows;

  // Every row holds W pixels, an even number, so each row starts with a
  // left pixel and takes P pairs; the columns outside the band stay 0.
  std::uint8_t row[kScreenColumns] = {};
  std::uint8_t* band = row + header.band_left;
  for (unsigned r = first_row; r < last_row; ++r) {
    for (unsigned p = 0; p < header.row_pairs; ++p) {
      const std::uint8_t j = indices.Next();
      band[2 * p] = pairs[j] & 0x0F;
      band[2 * p + 1] = pairs[static_cast<std::uint8_t>(right_offset + j)] & 0x0F;
    }
    std::size_t at = std::size_t{r} * kRowBytes;
    for (unsigned x = 0; x < kScreenColumns; x += 8, ++at) {
      std::uint32_t bits = 0;
      for (unsigned i = 0; i < 8; ++i) bits = bits << 1 | Spread(row[x + i]);
      planes[at] = static_cast<std::uint8_t>(bits);
      planes[plane_bytes + at] = static_cast<std::uint8_t>(bits >> 8);
      planes[2 * plane_bytes + at] = static_cast<std::uint8_t>(bits >> 16);
      planes[3 * plane_bytes + at] = static_cast<std::uint8_t>(bits >> 24);
    }
  }
  last_run_value_ = indices.last_run_value();
}

}  // namespace vexal::pictures
