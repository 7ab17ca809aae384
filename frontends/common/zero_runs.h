// A packing for the undo history's differences where zlib is not at hand
// (the web build): a difference between two snapshots a command apart is
// mostly zeros, so its runs of zeros are written as counts and the rest as
// it is. Each record is the length of a zero run, then the length of the
// bytes that follow it, then those bytes; each length a base-128 number,
// seven bits to a byte, low bits first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vexal::frontends {

std::vector<std::uint8_t> PackZeroRuns(std::span<const std::uint8_t> bytes);

// The bytes `packed` was made from, which must come to `size`; none when
// it is not such a packing.
std::optional<std::vector<std::uint8_t>> UnpackZeroRuns(std::span<const std::uint8_t> packed, std::size_t size);

}  // namespace vexal::frontends
