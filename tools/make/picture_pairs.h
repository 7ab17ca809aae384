// Pixel pairs: a picture stores each two horizontally adjacent pixels, from
// an even column, as one index into a table of at most 127 pairs of colour
// numbers. A picture with more distinct pairs than the table may hold is
// shown with the pairs that serve it best: the table is chosen among all
// 256 pairs to make the sum, over every pair of pixels, of the squared
// Oklab distances of its two colours to those of its stand-in small (a
// greedy choice, then exchanges while they help), and each pair of pixels
// takes its nearest stand-in.
#pragma once

#include <cstdint>
#include <vector>

#include "picture_colours.h"

namespace vexal::make {

inline constexpr unsigned kMaxPairs = 127;

struct PixelPair {
  std::uint8_t left = 0;
  std::uint8_t right = 0;

  friend bool operator==(const PixelPair&, const PixelPair&) = default;
};

struct PairChoice {
  std::vector<PixelPair> pairs;       // by pair index, the most used first
  std::vector<std::uint8_t> indices;  // the pair index of each pair of pixels, row by row
  bool exact = false;                 // every pair of pixels is in the table
};

// `image` has an even width; max_pairs is 1 to 127.
PairChoice ChoosePairs(const ReducedImage& image, unsigned max_pairs);

}  // namespace vexal::make
