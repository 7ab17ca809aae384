// The undo history's packing without zlib (the web build's): what it packs
// comes back, runs of zeros shrink, and a packing that is cut, damaged or
// of another size is refused rather than read past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "zero_runs.h"

namespace vexal::frontends {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A difference as a command leaves one: zeros, with a few changed stretches
// of random lengths, some holding short runs of zeros of their own.
Bytes SparseDifference(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size, 0);
  for (int stretch = 0; stretch < 40 && size > 0; ++stretch) {
    const std::size_t at = random() % size;
    const std::size_t length = std::min<std::size_t>(size - at, random() % 300);
    for (std::size_t i = at; i < at + length; ++i) bytes[i] = random() % 4 == 0 ? 0 : static_cast<std::uint8_t>(random());
  }
  return bytes;
}

TEST(ZeroRuns, WhatIsPackedComesBack) {
  const Bytes cases[] = {
      {},
      {0},
      {7},
      {0, 0, 0},
      {0, 0, 0, 0, 0},
      {1, 0, 0, 0, 2},
      {1, 0, 0, 0, 0, 2},
      {1, 2, 3, 0, 0},
      Bytes(200'000, 0),
      Bytes(1000, 0xFF),
      SparseDifference(640 * 1024, 1),
      SparseDifference(5'000, 2),
      SparseDifference(129, 3),
  };
  for (const Bytes& bytes : cases) {
    const Bytes packed = PackZeroRuns(bytes);
    EXPECT_EQ(UnpackZeroRuns(packed, bytes.size()), bytes) << bytes.size() << " bytes";
  }
}

TEST(ZeroRuns, ASnapshotsDifferenceShrinksToLittleMoreThanWhatChanged) {
  const Bytes bytes = SparseDifference(640 * 1024, 4);
  const std::size_t changed = static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](auto b) { return b != 0; }));
  EXPECT_LT(PackZeroRuns(bytes).size(), changed * 3 / 2 + 200);
  EXPECT_LE(PackZeroRuns(Bytes(1 << 20, 0)).size(), 4u);
}

TEST(ZeroRuns, APackingThatIsCutDamagedOrOfAnotherSizeIsRefused) {
  const Bytes bytes = SparseDifference(10'000, 5);
  const Bytes packed = PackZeroRuns(bytes);
  ASSERT_GT(packed.size(), 10u);
  EXPECT_EQ(UnpackZeroRuns(packed, bytes.size() - 1), std::nullopt);
  EXPECT_EQ(UnpackZeroRuns(packed, bytes.size() + 1), std::nullopt);
  EXPECT_EQ(UnpackZeroRuns(Bytes(packed.begin(), packed.end() - 1), bytes.size()), std::nullopt);
  // A length without its end, and one far larger than the bytes.
  EXPECT_EQ(UnpackZeroRuns(Bytes{0x80}, 10), std::nullopt);
  EXPECT_EQ(UnpackZeroRuns(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00}, 10), std::nullopt);
  EXPECT_EQ(UnpackZeroRuns(Bytes{0x00, 0x05, 1, 2}, 5), std::nullopt);
}

}  // namespace
}  // namespace vexal::frontends
