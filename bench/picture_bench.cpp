// The picture workload: a full 640 x 266 window picture with many literals
// and short runs, as photographs and dithered art give, decoded from its
// bit stream into the planes again and again. Reports the best time of one
// decode.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench.h"
#include "cpu/memory_hash.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_fixture.h"

namespace vexal::bench {

int RunPictureBench(unsigned repetitions) {
  using namespace pictures;
  constexpr std::uint8_t kPairs = 100;
  testing::PictureSpec spec{kPairs, 320, 266, {}, {}, {}, {}};
  std::mt19937 random(1);
  for (unsigned j = 0; j < kPairs; ++j) {
    spec.left.push_back(static_cast<std::uint8_t>(random() & 15));
    spec.right.push_back(static_cast<std::uint8_t>(random() & 15));
  }
  // Six literals in ten; the rest runs of 2 to 8 copies.
  for (unsigned produced = 0; produced < 640 * 266 / 2;) {
    if (random() % 10 < 6) {
      spec.codes.push_back(static_cast<std::uint8_t>(random() % kPairs));
      ++produced;
    } else {
      const unsigned run = 2 + random() % 7;
      spec.codes.push_back(static_cast<std::uint8_t>(kPairs + run));
      produced += run;
    }
  }
  const std::vector<std::uint8_t> stream = testing::Stream(spec, kPairs + 1);

  auto buffers = std::make_unique<PictureBuffers>();
  const PictureWorkAreas areas = buffers->areas();
  PictureDecoder decoder;
  double best = 1e9;
  std::uint32_t hash = 0;
  for (unsigned run = 0; run < repetitions; ++run) {
    const std::uint16_t m = testing::Load(areas, stream);  // the read, outside the timing
    const auto start = std::chrono::steady_clock::now();
    const PictureHeader header = decoder.DecodeHeader(areas, m, PictureMode::kWindow);
    decoder.DecodePlanes(areas, header, PictureMode::kWindow);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
    hash = cpu::Fnv1a32(std::span<const std::uint8_t>(areas.picture_area.data(), 4 * kWindowPlaneBytes));
  }
  std::printf("picture: 640 x 266, %zu symbols in %zu bytes, best of %u: %.3f ms a picture (planes %08X)\n",
              stream.size(), (stream.size() * 7 + 7) / 8, repetitions, best, hash);
  return 0;
}

}  // namespace vexal::bench
