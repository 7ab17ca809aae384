/*
 * Packs bytes as records of a zero run and the literal bytes after it, and unpacks them.
 * PackZeroRuns splits the input with NextRun and writes counts with PutLength; UnpackZeroRuns
 * reads them with TakeLength and checks each against the room left. The unpacked size is not
 * stored, so the caller must supply it.
 */
#include "zero_runs.h"

#include <algorithm>

namespace vexal::frontends {
namespace {

// Zeros fewer than this stay among the bytes: a record costs two lengths.
constexpr std::size_t kShortestRun = 4;

// The top bit of a byte means that more follow: 300 becomes AC 02, which TakeLength reads as 44 +
// (2 << 7) = 300.
void PutLength(std::vector<std::uint8_t>& out, std::size_t length) {
  for (; length >= 0x80; length >>= 7) out.push_back(static_cast<std::uint8_t>(length | 0x80));
  out.push_back(static_cast<std::uint8_t>(length));
}

// A length at `at`, moving it on; none when it runs past the end or
// beyond what a size holds.
std::optional<std::size_t> TakeLength(std::span<const std::uint8_t> in, std::size_t& at) {
  std::size_t length = 0;
  for (unsigned shift = 0; at < in.size() && shift < 8 * sizeof(std::size_t); shift += 7) {
    const std::uint8_t byte = in[at++];
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return length;
  }
  return std::nullopt;
}

// Where the next run of at least kShortestRun zeros from `from` begins
// (the end when none does).
std::size_t NextRun(std::span<const std::uint8_t> bytes, std::size_t from) {
  for (std::size_t at = from; at < bytes.size(); ++at) {
    if (bytes[at] != 0) continue;
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] == 0 && end - at < kShortestRun) ++end;
    // A shorter run counts too when it reaches the end, which spares storing it as literal bytes.
    if (end - at == kShortestRun || end == bytes.size()) return at;
    at = end;
  }
  return bytes.size();
}

}  // namespace

std::vector<std::uint8_t> PackZeroRuns(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t zeros_end =
        static_cast<std::size_t>(std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(),
                                              [](std::uint8_t byte) { return byte != 0; }) -
                                 bytes.begin());
    // For 0 0 5 0 6 0 0 0 0 7 the first record is 2, 3, then 5 0 6, the lone zero staying literal;
    // the second is 4, 1, then 7.
    const std::size_t literal_end = NextRun(bytes, zeros_end);
    PutLength(out, zeros_end - at);
    PutLength(out, literal_end - zeros_end);
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(zeros_end),
               bytes.begin() + static_cast<std::ptrdiff_t>(literal_end));
    at = literal_end;
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> UnpackZeroRuns(std::span<const std::uint8_t> packed, std::size_t size) {
  std::vector<std::uint8_t> out;
  out.reserve(size);
  std::size_t at = 0;
  while (at < packed.size()) {
    const std::optional<std::size_t> zeros = TakeLength(packed, at);
    // out never grows past size, so the subtraction cannot wrap, and testing before the resize
    // keeps a bad count from allocating.
    if (!zeros || *zeros > size - out.size()) return std::nullopt;
    out.resize(out.size() + *zeros, 0);
    const std::optional<std::size_t> literal = TakeLength(packed, at);
    if (!literal || *literal > size - out.size() || *literal > packed.size() - at) return std::nullopt;
    out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
               packed.begin() + static_cast<std::ptrdiff_t>(at + *literal));
    at += *literal;
  }
  // Catches a packing cut off between two records, which the loop accepts.
  if (out.size() != size) return std::nullopt;
  return out;
}

}  // namespace vexal::frontends
