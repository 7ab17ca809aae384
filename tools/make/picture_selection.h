// The choice behind both the palette and the pair table: of a set of
// candidates, keep the few that serve a weighted set of demands best, each
// demand served by its nearest kept candidate. Greedy first (each step
// keeps the candidate that lowers the total most), then exchanges of a kept
// candidate for another, the best one at a time, while one lowers the
// total.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vexal::make {

// distance[u * candidates + c] is the cost of serving demand u with
// candidate c; weights[u] the demand's weight. Returns at most `wanted`
// candidates (fewer when fewer already serve every demand at no cost).
std::vector<unsigned> SelectCandidates(std::span<const float> distance, std::span<const double> weights,
                                       unsigned candidates, unsigned wanted);

}  // namespace vexal::make
