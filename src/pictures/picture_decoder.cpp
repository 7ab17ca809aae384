#include "pictures/picture_decoder.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace vexal::pictures {
namespace {

constexpr unsigned kHeaderSymbols = 22;  // ignored, N, P, H, 16 palette values

// Stage 1: symbols through the tree, bit by bit, most significant bit of
// each input byte first; the reader is never reset between symbols. Byte
// 2i of the tree is node i's branch for a 1 bit, byte 2i + 1 for a 0 bit;
// a branch below 0x80 names a node, so the tree is never left.
//
// The first eight bits of each symbol are looked up at once in a table
// built for the picture's tree: the leaf reached within them and the bits
// it took, or the node reached after all eight. Near the end of the input
// the reader goes bit by bit, so that it stops exactly where the bits end.
class PrefixReader {
 public:
  explicit PrefixReader(const PictureWorkAreas& areas) : tree_(areas.tree.data()), input_(areas.input().data()) {
    for (unsigned bits = 0; bits < 256; ++bits) {
      unsigned node = 0;
      unsigned taken = 0;
      std::uint8_t branch = 0;
      while (taken < 8) {
        branch = Branch(node, (bits >> (7 - taken)) & 1);
        ++taken;
        if (branch & 0x80) break;
        node = branch;
      }
      // A leaf: the branch byte with bit 7 set; else the node to go on from.
      root_[bits] = {static_cast<std::uint8_t>(branch & 0x80 ? branch : node), static_cast<std::uint8_t>(taken)};
    }
  }

  // Decodes up to `wanted` symbols; returns how many the bits completed.
  std::uint32_t Decode(std::uint8_t* out, std::uint32_t wanted) {
    for (std::uint32_t count = 0; count < wanted; ++count) {
      unsigned node = 0;
      if (position_ + 8 <= kTotalBits) {
        const Step step = root_[Peek8()];
        position_ += step.bits;
        if (step.to & 0x80) {
          out[count] = step.to & 0x7F;
          continue;
        }
        node = step.to;
      }
      for (;;) {
        if (position_ == kTotalBits) return count;
        const unsigned bit = (input_[position_ / 8] >> (7 - position_ % 8)) & 1;
        ++position_;
        const std::uint8_t branch = Branch(node, bit);
        if (branch & 0x80) {
          out[count] = branch & 0x7F;
          break;
        }
        node = branch;
      }
    }
    return wanted;
  }

  std::size_t bits_read() const { return position_; }

 private:
  static constexpr std::size_t kTotalBits = 8 * kPictureInputBytes;
  struct Step {
    std::uint8_t to;    // a leaf (bit 7 set) or the node reached
    std::uint8_t bits;  // bits taken
  };

  std::uint8_t Branch(unsigned node, unsigned bit) const { return tree_[2 * node + (bit ? 0 : 1)]; }
  unsigned Peek8() const {
    const std::size_t byte = position_ / 8;
    const unsigned two = input_[byte] << 8 | (byte + 1 < kPictureInputBytes ? input_[byte + 1] : 0);
    return (two >> (8 - position_ % 8)) & 0xFF;
  }

  const std::uint8_t* tree_;
  const std::uint8_t* input_;
  std::size_t position_ = 0;  // in bits
  std::array<Step, 256> root_;
};

// The symbols decoded, and the bits of PictureInput they took.
std::pair<std::uint32_t, std::size_t> DecodeSymbols(const PictureWorkAreas& areas, std::uint32_t wanted) {
  PrefixReader reader(areas);
  const std::uint32_t count = reader.Decode(areas.symbols.data(), std::min<std::uint32_t>(wanted, kSymbolBufferBytes));
  return {count, reader.bits_read()};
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

  std::uint8_t last_run_value() const { return last_; }

  // The next `count` indices, without checks: the caller takes no more
  // than AvailableInBlock() at a time.
  const std::uint8_t* Take(std::size_t count) {
    const std::uint8_t* at = buffer_ + read_;
    read_ += count;
    overrun_ = overrun_ || read_ > produced_end_;
    return at;
  }
  // Whether an index was taken that the stream did not make (the block's
  // older bytes stood in for it), and whether the stream still holds codes
  // or a run that nothing has taken.
  bool overrun() const { return overrun_; }
  bool values_left() const { return position_ < end_ || run_ > 1 || read_ < produced_end_; }
  std::size_t AvailableInBlock() {
    if (read_ == width_ + kBlockValues) DecodeBlock();
    return width_ + kBlockValues - read_;
  }

 private:
  void DecodeBlock() {
    std::uint8_t* block = buffer_ + width_;
    std::size_t count = 0;
    // The common case without branches on the code: no run pending, the
    // escape's literal inside the stream, and room for the longest run and the last eight-byte store.
    if (run_ == 1) {
      while (count + 136 <= kBlockValues && position_ + 1 < end_) {
        const std::uint8_t code = symbols_[position_];
        const bool escape = code == escape_;
        const bool run = code > escape_;
        const std::uint8_t value = escape ? symbols_[position_ + 1] : code;
        position_ += 1 + escape;
        last_ = run ? last_ : value;
        const unsigned n = run ? code - escape_ : 1;
        const std::uint64_t eight = 0x0101010101010101ULL * last_;
        for (unsigned k = 0; k < n; k += 8) std::memcpy(block + count + k, &eight, 8);
        count += n;
      }
    }
    while (count < kBlockValues) {
      // Each value first decreases the run counter and repeats the last
      // value while the counter is not 0; runs are filled at once. The
      // counter is sixteen bits: a block asked for after the stream's end
      // finds it at 0 and repeats the last value 65,535 times.
      const auto pending = static_cast<std::uint16_t>(run_ - 1);
      if (pending != 0) {
        const std::size_t n = std::min<std::size_t>(pending, kBlockValues - count);
        if (n <= 16) {
          for (std::size_t k = 0; k < n; ++k) block[count + k] = last_;
        } else {
          std::memset(block + count, last_, n);
        }
        count += n;
        run_ = static_cast<std::uint16_t>(run_ - n);
        continue;
      }
      run_ = 0;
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
    CombineWithRowsAbove(even);
    // The last two rows of the block become the rows above the next one;
    // the source lies above the destination, so an upward copy is right.
    std::memmove(buffer_, buffer_ + even, width_);
    read_ = width_;
    produced_end_ = width_ + count;
  }

  // Index W + i ^= index i for i upwards: W at a time, each stretch reads
  // only values the stretch before made final.
  void CombineWithRowsAbove(std::size_t count) {
    if (width_ == 0) {
      std::memset(buffer_, 0, count);  // every value combined with itself
      return;
    }
    for (std::size_t i = 0; i < count; i += width_) {
      const std::size_t n = std::min(width_, count - i);
      CombineStretch(buffer_ + width_ + i, buffer_ + i, n);
    }
  }
  static void CombineStretch(std::uint8_t* __restrict to, const std::uint8_t* __restrict from, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) to[k] ^= from[k];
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
  std::size_t produced_end_ = 0;
  bool overrun_ = false;
};

// Colour bit k of a pixel as bit 8k, so that eight pixels shifted in one by
// one leave plane k's byte in byte k.
constexpr std::uint32_t Spread(unsigned colour) {
  return (colour & 1) | (colour & 2) << 7 | (colour & 4) << 14 | (colour & 8) << 21;
}

// Two pixels, the left one's colour in the high nibble of the index: each
// colour bit k of the left pixel at bit 8k + 1, of the right at bit 8k.
constexpr std::array<std::uint32_t, 256> kTwoPixels = [] {
  std::array<std::uint32_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) table[i] = Spread(i >> 4) << 1 | Spread(i & 15);
  return table;
}();

}  // namespace

PictureHeader PictureDecoder::DecodeHeader(const PictureWorkAreas& areas, std::uint16_t m, PictureMode mode) {
  PictureHeader header;
  std::tie(header.symbol_count, header.bits_read) = DecodeSymbols(areas, 4u * m + 3);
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

PlanesOutcome PictureDecoder::DecodePlanes(const PictureWorkAreas& areas, const PictureHeader& header,
                                           PictureMode mode) {
  IndexStream indices(areas, header, last_run_value_);
  PlanesOutcome outcome;
  const auto note_picture_rows = [&] {
    outcome.stream_short = indices.overrun();
    outcome.values_left = indices.values_left();
  };
  if (header.lines == 0) note_picture_rows();

  // Pair j gives its left colour, byte j of PairTable, then its right
  // colour, byte N + j (modulo 256): both as one 16-bit store into the row.
  std::array<std::uint16_t, 128> pair_pixels;
  for (unsigned j = 0; j < pair_pixels.size(); ++j) {
    const std::uint8_t left = areas.pair_table[j] & 0x0F;
    const std::uint8_t right = areas.pair_table[static_cast<std::uint8_t>(header.pair_count + j)] & 0x0F;
    const std::uint8_t both[2] = {left, right};
    std::memcpy(&pair_pixels[j], both, 2);
  }

  std::uint8_t* planes = areas.picture_area.data();
  const std::size_t plane_bytes = PlaneBytes(mode);
  const unsigned first_row = mode == PictureMode::kTitle ? 0 : kWindowRows - header.lines;
  const unsigned last_row = mode == PictureMode::kTitle ? kTitleRows : kWindowRows;

  // Every row holds W pixels, an even number, so each row starts with a
  // left pixel and takes P pairs; the columns outside the band stay 0.
  std::uint8_t row[kScreenColumns] = {};
  std::uint8_t* band = row + header.band_left;
  for (unsigned r = first_row; r < last_row; ++r) {
    for (unsigned p = 0; p < header.row_pairs;) {
      const std::size_t n = std::min<std::size_t>(indices.AvailableInBlock(), header.row_pairs - p);
      const std::uint8_t* j = indices.Take(n);
      // Indices are seven bits: every value stored is a symbol or the
      // exclusive-or of two.
      for (std::size_t k = 0; k < n; ++k, ++p) std::memcpy(band + 2 * p, &pair_pixels[j[k] & 0x7F], 2);
    }
    // A title's rows past its own go on taking values, as the screen
    // shows them; the picture's stream ends with its own rows.
    if (r + 1 - first_row == header.lines) note_picture_rows();
    std::size_t at = std::size_t{r} * kRowBytes;
    for (unsigned x = 0; x < kScreenColumns; x += 8, ++at) {
      const std::uint32_t bits = kTwoPixels[row[x] << 4 | row[x + 1]] << 6 | kTwoPixels[row[x + 2] << 4 | row[x + 3]] << 4 |
                                 kTwoPixels[row[x + 4] << 4 | row[x + 5]] << 2 | kTwoPixels[row[x + 6] << 4 | row[x + 7]];
      planes[at] = static_cast<std::uint8_t>(bits);
      planes[plane_bytes + at] = static_cast<std::uint8_t>(bits >> 8);
      planes[2 * plane_bytes + at] = static_cast<std::uint8_t>(bits >> 16);
      planes[3 * plane_bytes + at] = static_cast<std::uint8_t>(bits >> 24);
    }
  }
  last_run_value_ = indices.last_run_value();
  return outcome;
}

}  // namespace vexal::pictures
