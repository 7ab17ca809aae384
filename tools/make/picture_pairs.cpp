/*
 * Builds the table of pixel pairs and the index of each pair of pixels in it. ChoosePairs counts
 * the pairs present; when there are too many, ChooseStandIns has SelectCandidates pick the ones to
 * keep, the pixels are rewritten with them, and ChoosePairs runs again on the result. Pairs travel
 * as one number from 0 to 255, with the left colour in the high four bits.
 */
#include "picture_pairs.h"

#include <algorithm>
#include <array>
#include <limits>

#include "picture_selection.h"

namespace vexal::make {
namespace {

constexpr unsigned kAllPairs = 256;  // a pair as left * 16 + right

// Left is compared with left and right with right, so 0x12 and 0x21 do not count as the same pair.
float PairDistance(const std::array<Lab, 16>& lab, unsigned from, unsigned to) {
  return LabDistance(lab[from >> 4], lab[to >> 4]) + LabDistance(lab[from & 15], lab[to & 15]);
}

// The pairs to keep, from the counts of the pairs present: more of them
// than `wanted`.
std::vector<unsigned> ChooseStandIns(const std::array<double, kAllPairs>& counts, const std::array<Lab, 16>& lab,
                                     unsigned wanted) {
  std::vector<unsigned> present;
  for (unsigned p = 0; p < kAllPairs; ++p) {
    if (counts[p] > 0) present.push_back(p);
  }
  std::vector<float> distance(present.size() * kAllPairs);
  std::vector<double> weights(present.size());
  for (std::size_t u = 0; u < present.size(); ++u) {
    weights[u] = counts[present[u]];
    for (unsigned c = 0; c < kAllPairs; ++c) distance[u * kAllPairs + c] = PairDistance(lab, present[u], c);
  }
  return SelectCandidates(distance, weights, kAllPairs, wanted);
}

}  // namespace

PairChoice ChoosePairs(const ReducedImage& image, unsigned max_pairs) {
  std::array<double, kAllPairs> counts{};
  for (std::size_t i = 0; i + 1 < image.colours.size(); i += 2) {
    // Left colour 3 and right colour 10 count under 0x3A, which is 58. The masks keep the number
    // below 256 and so inside the array.
    ++counts[(image.colours[i] & 15u) << 4 | (image.colours[i + 1] & 15u)];
  }
  std::vector<unsigned> chosen;
  for (unsigned p = 0; p < kAllPairs; ++p) {
    if (counts[p] > 0) chosen.push_back(p);
  }
  PairChoice out;
  out.exact = chosen.size() <= max_pairs;
  if (!out.exact) {
    std::array<Lab, 16> lab;
    for (unsigned r = 0; r < 16; ++r) lab[r] = ToLab(PaletteValueToRgb(image.palette[r]));
    chosen = ChooseStandIns(counts, lab, max_pairs);
    // Each pair of pixels to its nearest stand-in.
    std::array<unsigned, kAllPairs> stand_in{};
    for (unsigned p = 0; p < kAllPairs; ++p) {
      if (counts[p] == 0) continue;
      float best = std::numeric_limits<float>::infinity();
      for (const unsigned c : chosen) {
        const float d = PairDistance(lab, p, c);
        if (d < best) {
          best = d;
          stand_in[p] = c;
        }
      }
    }
    std::vector<std::uint8_t> remapped(image.colours.size());
    for (std::size_t i = 0; i + 1 < image.colours.size(); i += 2) {
      const unsigned c = stand_in[(image.colours[i] & 15u) << 4 | (image.colours[i + 1] & 15u)];
      remapped[i] = static_cast<std::uint8_t>(c >> 4);
      remapped[i + 1] = static_cast<std::uint8_t>(c & 15);
    }
    // The image as the stand-ins show it has few enough pairs.
    ReducedImage shown = image;
    shown.colours = std::move(remapped);
    PairChoice choice = ChoosePairs(shown, max_pairs);
    choice.exact = false;
    return choice;
  }

  // The most used pairs get the smallest indices, which keeps the
  // exclusive-ors of neighbouring rows small.
  std::stable_sort(chosen.begin(), chosen.end(), [&](unsigned x, unsigned y) { return counts[x] > counts[y]; });
  // With counts of 5 for 0x00, 9 for 0x3A and 5 for 0xFF, the indices are 1, 0 and 2: the stable
  // sort leaves ties in ascending order. An index fits its byte because the table has at most 127
  // pairs.
  std::array<std::uint8_t, kAllPairs> index_of{};
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    index_of[chosen[k]] = static_cast<std::uint8_t>(k);
    out.pairs.push_back({static_cast<std::uint8_t>(chosen[k] >> 4), static_cast<std::uint8_t>(chosen[k] & 15)});
  }
  out.indices.reserve(image.colours.size() / 2);
  for (std::size_t i = 0; i + 1 < image.colours.size(); i += 2) {
    out.indices.push_back(index_of[(image.colours[i] & 15u) << 4 | (image.colours[i + 1] & 15u)]);
  }
  return out;
}

}  // namespace vexal::make
