// A fuzz input cut into parts: each part is a 2-byte length, most
// significant byte first, and that many bytes, cut short where the input
// ends. Parts that the input does not reach are missing, which is not the
// same as empty: a missing file is not there at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vexal::fuzz {

using Bytes = std::span<const std::uint8_t>;

inline std::vector<std::optional<Bytes>> SplitParts(Bytes input, std::size_t count) {
  std::vector<std::optional<Bytes>> parts(count);
  for (auto& part : parts) {
    if (input.size() < 2) break;
    const std::size_t length = std::min<std::size_t>(input[0] << 8 | input[1], input.size() - 2);
    part = input.subspan(2, length);
    input = input.subspan(2 + length);
  }
  return parts;
}

}  // namespace vexal::fuzz
