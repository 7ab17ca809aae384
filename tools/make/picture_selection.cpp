/*
 * Picks a limited set of candidates that keeps the weighted sum of each demand's distance to its
 * nearest kept candidate small. A greedy stage adds the candidate that lowers the sum most; a
 * second stage then swaps one kept candidate for one outside as long as that helps. The result is
 * a good set, not necessarily the best one.
 */
#include "picture_selection.h"

#include <algorithm>
#include <limits>

namespace vexal::make {

std::vector<unsigned> SelectCandidates(std::span<const float> distance, std::span<const double> weights,
                                       unsigned candidates, unsigned wanted) {
  const std::size_t demands = weights.size();
  const auto d = [&](std::size_t u, unsigned c) { return distance[u * candidates + c]; };
  constexpr float kNone = std::numeric_limits<float>::infinity();

  std::vector<unsigned> kept;
  std::vector<bool> in(candidates, false);
  // Distance from each demand to its nearest kept candidate so far; infinity makes the first round
  // compare the plain distances.
  std::vector<float> best(demands, kNone);
  wanted = std::min(wanted, candidates);
  while (kept.size() < wanted) {
    double best_total = std::numeric_limits<double>::infinity();
    unsigned pick = 0;
    for (unsigned c = 0; c < candidates; ++c) {
      if (in[c]) continue;
      double total = 0;
      for (std::size_t u = 0; u < demands; ++u) total += weights[u] * std::min(best[u], d(u, c));
      if (total < best_total) {
        best_total = total;
        pick = c;
      }
    }
    in[pick] = true;
    kept.push_back(pick);
    for (std::size_t u = 0; u < demands; ++u) best[u] = std::min(best[u], d(u, pick));
    // A sum of 0 cannot be lowered, so fewer candidates than wanted may be returned.
    if (best_total == 0) break;
  }
  // A single kept candidate is already the best single choice, and with every candidate kept there
  // is none to bring in. From here on two or more are kept, so each demand has a second nearest to
  // fall back on.
  if (kept.size() < 2 || kept.size() == candidates) return kept;

  // For a candidate c coming in, every demand gains min(d(u, c) - nearest,
  // 0) whatever goes out; the demands of the kept candidate k that goes out
  // instead move to min(d(u, c), second nearest). One pass over the
  // demands gives the change for every k.
  std::vector<float> nearest(demands), second(demands);
  std::vector<std::size_t> slot(demands);
  std::vector<double> correction(kept.size());
  for (int pass = 0; pass < 100; ++pass) {
    double total = 0;
    for (std::size_t u = 0; u < demands; ++u) {
      nearest[u] = second[u] = kNone;
      for (std::size_t k = 0; k < kept.size(); ++k) {
        const float x = d(u, kept[k]);
        if (x < nearest[u]) {
          second[u] = nearest[u];
          nearest[u] = x;
          slot[u] = k;
        } else if (x < second[u]) {
          second[u] = x;
        }
      }
      total += weights[u] * nearest[u];
    }
    // Changes within rounding of the total are no improvement.
    const double threshold = -1e-7 * total;
    double best_change = threshold;
    std::size_t out_slot = 0;
    unsigned in_candidate = 0;
    for (unsigned c = 0; c < candidates; ++c) {
      if (in[c]) continue;
      double shared = 0;
      std::fill(correction.begin(), correction.end(), 0.0);
      for (std::size_t u = 0; u < demands; ++u) {
        const float x = d(u, c);
        const double gain = weights[u] * std::min(x - nearest[u], 0.0f);
        shared += gain;
        // Take weight 2, nearest 1 and second 5. A newcomer at 3 gains nothing, but costs 2 * (3 -
        // 1) = 4 if the nearest goes out. A newcomer at 0.5 gains -1 whichever goes out, so the
        // correction is 0.
        correction[slot[u]] += weights[u] * (std::min(x, second[u]) - nearest[u]) - gain;
      }
      for (std::size_t k = 0; k < kept.size(); ++k) {
        const double change = shared + correction[k];
        if (change < best_change) {
          best_change = change;
          out_slot = k;
          in_candidate = c;
        }
      }
    }
    // No swap beat the threshold: for a total of 1000, one has to save more than 0.0001. This and
    // the limit of 100 passes make sure the loop ends.
    if (best_change >= threshold) break;
    in[kept[out_slot]] = false;
    in[in_candidate] = true;
    // The newcomer takes over the slot, so the size of the set stays the same. The flags change
    // along with it, since they keep a candidate from being chosen twice.
    kept[out_slot] = in_candidate;
  }
  return kept;
}

}  // namespace vexal::make
