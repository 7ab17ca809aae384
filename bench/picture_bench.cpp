// The picture workload: a full 640 x 266 window picture with many literals
// and short runs, as photographs and dithered art give, decoded from its
// bit stream into the planes again and again. Reports the best time of one
// decode; then the same for the demonstration game's pictures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench.h"
#include "cpu/memory_hash.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_index.h"
#include "pictures/picture_record.h"
#include "support/picture_records.h"

namespace vexal::bench {

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The demonstration game's own pictures, as the encoder made them: each
// record read from its disk file and decoded as the loader would.
void BenchGamePictures(const std::string& game_dir, unsigned repetitions) {
  using namespace pictures;
  const std::vector<std::uint8_t> index = ReadAll(game_dir + "/vexal4");
  if (index.size() != kPictureIndexBytes) {
    std::printf("picture: no game folder at %s for its own pictures\n", game_dir.c_str());
    return;
  }
  const std::vector<std::uint8_t> disks[2] = {ReadAll(game_dir + "/DISK1.PIX"), ReadAll(game_dir + "/DISK2.PIX")};
  auto buffers = std::make_unique<PictureBuffers>();
  const PictureWorkAreas areas = buffers->areas();
  PictureDecoder decoder;
  double worst = 0;
  double total = 0;
  unsigned count = 0;
  for (unsigned number = 0; number < kPictureNumbers; ++number) {
    for (unsigned disk = 1; disk <= 2; ++disk) {
      const auto entry = IndexEntry(std::span<const std::uint8_t, kPictureIndexBytes>(index.data(), kPictureIndexBytes), disk, number);
      if (!entry) continue;
      const PictureMode mode = number == kTitlePicture ? PictureMode::kTitle : PictureMode::kWindow;
      double best = 1e9;
      for (unsigned run = 0; run < repetitions; ++run) {
        const std::uint16_t m = ReadRecord(disks[disk - 1], *entry, areas);
        const auto start = std::chrono::steady_clock::now();
        const PictureHeader header = decoder.DecodeHeader(areas, m, mode);
        decoder.DecodePlanes(areas, header, mode);
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      worst = std::max(worst, best);
      total += best;
      ++count;
      break;  // a picture on both disks is the same picture
    }
  }
  std::printf("picture: the demo game's %u pictures, best of %u each: %.3f ms on average, %.3f ms the slowest\n", count,
              repetitions, count ? total / count : 0.0, worst);
}

}  // namespace

int RunPictureBench(unsigned repetitions, const std::string& game_dir) {
  using namespace pictures;
  constexpr std::uint8_t kPairs = 100;
  test::PictureSymbols picture{kPairs, 320, 266, {}, {}, {}, {}};
  std::mt19937 random(1);
  for (unsigned j = 0; j < kPairs; ++j) {
    picture.left.push_back(static_cast<std::uint8_t>(random() & 15));
    picture.right.push_back(static_cast<std::uint8_t>(random() & 15));
  }
  // Six literals in ten; the rest runs of 2 to 8 copies.
  for (unsigned produced = 0; produced < 640 * 266 / 2;) {
    if (random() % 10 < 6) {
      picture.codes.push_back(static_cast<std::uint8_t>(random() % kPairs));
      ++produced;
    } else {
      const unsigned run = 2 + random() % 7;
      picture.codes.push_back(static_cast<std::uint8_t>(kPairs + run));
      produced += run;
    }
  }
  const std::vector<std::uint8_t> stream = test::Stream(picture, kPairs + 1);

  auto buffers = std::make_unique<PictureBuffers>();
  const PictureWorkAreas areas = buffers->areas();
  PictureDecoder decoder;
  double best = 1e9;
  std::uint32_t hash = 0;
  for (unsigned run = 0; run < repetitions; ++run) {
    const std::uint16_t m = test::Load(areas, stream);  // the read, outside the timing
    const auto start = std::chrono::steady_clock::now();
    const PictureHeader header = decoder.DecodeHeader(areas, m, PictureMode::kWindow);
    decoder.DecodePlanes(areas, header, PictureMode::kWindow);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
    hash = cpu::Fnv1a32(std::span<const std::uint8_t>(areas.picture_area.data(), 4 * kWindowPlaneBytes));
  }
  std::printf("picture: 640 x 266, %zu symbols in %zu bytes, best of %u: %.3f ms a picture (planes %08X)\n",
              stream.size(), (stream.size() * 7 + 7) / 8, repetitions, best, hash);
  BenchGamePictures(game_dir, repetitions);
  return 0;
}

}  // namespace vexal::bench
