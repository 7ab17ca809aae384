// Picture records written by hand for the tests: a stream of symbols coded
// with the fixed seven-bit tree (every symbol's code is its own seven bits,
// most significant first), so a test states the symbols it means.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/picture_areas.h"
#include "pictures/picture_decoder.h"

namespace vexal::test {

// Node i's children are nodes 2i + 1 (bit 0) and 2i + 2 (bit 1); the 64
// nodes of the last level have the leaves.
inline std::vector<std::uint8_t> FixedTree() {
  std::vector<std::uint8_t> tree(254);
  for (unsigned i = 0; i < 127; ++i) {
    for (unsigned bit = 0; bit < 2; ++bit) {
      const unsigned child = 2 * i + 1 + bit;
      tree[2 * i + (bit ? 0 : 1)] =
          static_cast<std::uint8_t>(i < 63 ? child : 0x80 | (2 * (i - 63) + bit));
    }
  }
  return tree;
}

// The bit stream of `symbols` under the fixed tree.
inline std::vector<std::uint8_t> FixedCode(const std::vector<std::uint8_t>& symbols) {
  std::vector<std::uint8_t> bytes((symbols.size() * 7 + 7) / 8);
  std::size_t bit = 0;
  for (const std::uint8_t s : symbols) {
    for (int k = 6; k >= 0; --k, ++bit) {
      if ((s >> k) & 1) bytes[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
  }
  return bytes;
}

struct PictureSymbols {
  std::uint8_t pairs = 0;  // N
  unsigned row_pairs = 0;  // P
  unsigned height = 0;     // H
  std::array<std::uint8_t, 16> palette{};
  std::vector<std::uint8_t> left, right;  // N colours each
  std::vector<std::uint8_t> codes;        // the run-length codes
};

// The whole PictureStream; the codes are padded with `pad` to L = 4M + 3.
inline std::vector<std::uint8_t> Stream(const PictureSymbols& picture, std::uint8_t pad = 0) {
  std::vector<std::uint8_t> s = {0, picture.pairs,
                                 static_cast<std::uint8_t>(picture.row_pairs >> 6), static_cast<std::uint8_t>(picture.row_pairs & 63),
                                 static_cast<std::uint8_t>(picture.height >> 6), static_cast<std::uint8_t>(picture.height & 63)};
  s.insert(s.end(), picture.palette.begin(), picture.palette.end());
  s.insert(s.end(), picture.left.begin(), picture.left.end());
  s.insert(s.end(), picture.right.begin(), picture.right.end());
  s.insert(s.end(), picture.codes.begin(), picture.codes.end());
  while (s.size() % 4 != 3) s.push_back(pad);
  return s;
}

// Puts the stream into the work areas as the loader would and returns M.
inline std::uint16_t Load(const pictures::PictureWorkAreas& areas, const std::vector<std::uint8_t>& stream) {
  const std::vector<std::uint8_t> tree = FixedTree();
  std::copy(tree.begin(), tree.end(), areas.tree.begin());
  const std::vector<std::uint8_t> bits = FixedCode(stream);
  std::copy(bits.begin(), bits.end(), areas.input().begin());
  return static_cast<std::uint16_t>((stream.size() - 3) / 4);
}

// The record as a picture file holds it: T, the tree, M, the bit stream.
inline std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& stream) {
  const std::vector<std::uint8_t> tree = FixedTree();
  std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(tree.size())};
  record.insert(record.end(), tree.begin(), tree.end());
  const auto m = static_cast<std::uint16_t>((stream.size() - 3) / 4);
  record.push_back(static_cast<std::uint8_t>(m >> 8));
  record.push_back(static_cast<std::uint8_t>(m));
  const std::vector<std::uint8_t> bits = FixedCode(stream);
  record.insert(record.end(), bits.begin(), bits.end());
  return record;
}

// A picture of `height` rows of `row_pairs` pairs, all pair 1 (colours 1
// and 9), with the palette's register 1 set to `colour_1`.
inline std::vector<std::uint8_t> PlainPicture(unsigned row_pairs, unsigned height, std::uint8_t colour_1 = 0x3F) {
  PictureSymbols picture{2, row_pairs, height, {}, {0, 1}, {0, 9}, {1}};
  picture.palette[1] = colour_1;
  picture.palette[9] = 0x15;
  // Runs of 125 (code 127), then the rows combine to 0 and 1 by turns.
  for (unsigned produced = 1; produced < row_pairs * height; produced += 125) picture.codes.push_back(127);
  return Record(Stream(picture, 3));
}

// The colour of screen column `x` in plane row `row`.
inline unsigned PixelAt(const pictures::PictureWorkAreas& areas, pictures::PictureMode mode, unsigned row, unsigned x) {
  unsigned colour = 0;
  for (unsigned k = 0; k < 4; ++k) {
    const std::uint8_t byte = areas.plane(mode, k)[row * pictures::kRowBytes + x / 8];
    colour |= ((byte >> (7 - x % 8)) & 1u) << k;
  }
  return colour;
}

}  // namespace vexal::test
