// The picture encoder, checked through the system's own decoder: exact
// round trips of EGA images, streams of exactly 4M + 3 symbols for every
// table size, the refusals, and true-colour images brought close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picture_colours.h"
#include "picture_encoder.h"
#include "picture_images.h"
#include "picture_unpack.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_record.h"

namespace vexal::make {
namespace {

using pictures::PictureMode;
using png::Image;
using testing::Blocks;
using testing::EgaImage;
using testing::ExpectShows;
using testing::kSixteen;

UnpackedPicture Decode(const std::vector<std::uint8_t>& record, PictureMode mode) {
  return DecodePicture(record, 0, mode);
}

// What the run-length codes of a record produce, read from the decoder's
// own symbol buffer.
struct CodedValues {
  std::size_t values = 0;
  bool starts_with_literal = false;
  std::uint32_t symbols = 0;  // as the decoder counted them
  std::uint32_t l_from_m = 0;
  bool run_across_blocks = false;  // one run code makes values 16,383 and 16,384
};

CodedValues ReadCodes(const std::vector<std::uint8_t>& record) {
  const auto buffers = std::make_unique<pictures::PictureBuffers>();
  const pictures::PictureWorkAreas areas = buffers->areas();
  const std::uint16_t m = pictures::ReadRecord(record, 0, areas);
  pictures::PictureDecoder decoder;
  const pictures::PictureHeader header = decoder.DecodeHeader(areas, m, PictureMode::kTitle);
  CodedValues out{0, false, header.symbol_count, 4u * m + 3};
  const unsigned n = header.pair_count;
  std::size_t at = 22 + 2 * n;
  out.starts_with_literal = at < header.symbol_count && areas.symbols[at] <= n;
  while (at < header.symbol_count) {
    const std::uint8_t code = areas.symbols[at++];
    if (code == n) ++at;
    const std::size_t made = code > n ? code - n : 1;
    out.run_across_blocks |= code > n && out.values < 16384 && out.values + made > 16384;
    out.values += made;
  }
  return out;
}

TEST(PictureEncoder, EgaImagesRoundTripExactly) {
  struct Case {
    const char* name;
    unsigned width, height;
    PictureMode mode;
    std::uint8_t (*value_of)(unsigned, unsigned);
  };
  const Case cases[] = {
      {"one pair of pixels", 2, 1, PictureMode::kWindow, [](unsigned x, unsigned) { return kSixteen[x + 3]; }},
      {"two pairs in a row", 4, 1, PictureMode::kWindow, [](unsigned x, unsigned) { return kSixteen[x]; }},
      {"two rows of one pair", 2, 2, PictureMode::kWindow, [](unsigned x, unsigned y) { return kSixteen[2 * y + x]; }},
      {"an odd count of pair indices", 6, 5, PictureMode::kWindow,
       [](unsigned x, unsigned y) { return kSixteen[(x * 3 + y * 5) % 16]; }},
      {"every colour, every row different", 32, 16, PictureMode::kWindow,
       [](unsigned x, unsigned y) { return kSixteen[(x / 2 + y) % 16]; }},
      {"narrow, in the middle of the screen", 320, 100, PictureMode::kWindow, Blocks},
      {"full window", 640, 266, PictureMode::kWindow, Blocks},
      {"full title", 640, 350, PictureMode::kTitle, Blocks},
      {"a tall title in a narrow band", 100, 300, PictureMode::kTitle, Blocks},
      {"an odd count across blocks", 638, 61, PictureMode::kWindow, Blocks},
      {"one colour but for the corners: runs across the block boundary", 640, 60, PictureMode::kWindow,
       [](unsigned x, unsigned y) -> std::uint8_t { return (x + y < 3 || x + y > 695) ? 0x3F : 0x01; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image image = EgaImage(c.width, c.height, c.value_of);
    const EncodedPicture encoded = EncodePicture(image, {c.mode, false, kMaxPairs});
    ASSERT_EQ(encoded.error, "");
    EXPECT_TRUE(encoded.exact);
    EXPECT_TRUE(encoded.record.facts.fits());
    ExpectShows(Decode(encoded.record.bytes, c.mode), image);
    const CodedValues codes = ReadCodes(encoded.record.bytes);
    EXPECT_EQ(codes.values, std::size_t{c.width} / 2 * c.height);
    EXPECT_EQ(codes.symbols, codes.l_from_m);
    if (std::string(c.name).find("runs across the block boundary") != std::string::npos) {
      EXPECT_TRUE(codes.run_across_blocks);
    }
  }
}

TEST(PictureEncoder, OneHundredAndTwentySevenPairsLeaveNoRunCodes) {
  // Pair k is colours k / 16 and k % 16; every row holds each pair once.
  const Image image = EgaImage(254, 6, [](unsigned x, unsigned y) {
    const unsigned pair = (x / 2 + 5 * y) % 127;
    return kSixteen[x % 2 == 0 ? pair / 16 : pair % 16];
  });
  const EncodedPicture encoded = EncodePicture(image, {});
  ASSERT_EQ(encoded.error, "");
  EXPECT_EQ(encoded.pairs_used, 127u);
  EXPECT_EQ(encoded.record.facts.pair_count, 127u);
  EXPECT_TRUE(encoded.exact);
  ExpectShows(Decode(encoded.record.bytes, PictureMode::kWindow), image);
}

// Every table size gives a stream of exactly 4M + 3 symbols whose codes
// make exactly the picture's pair indices, starting with a literal; the
// smallest pictures have the least room to lengthen their streams.
TEST(PictureEncoder, EveryTableSizeCodesExactlyThePicture) {
  struct Case {
    unsigned width, height;
  };
  for (const Case c : {Case{2, 1}, Case{4, 1}, Case{2, 2}, Case{6, 1}, Case{2, 4}, Case{6, 5}, Case{10, 3}}) {
    const Image image = EgaImage(c.width, c.height, [](unsigned x, unsigned y) { return kSixteen[(x / 2 + y) % 3]; });
    const ReducedImage reduced = ReduceColours(image, {});
    const PairChoice pairs = ChoosePairs(reduced, kMaxPairs);
    const PairPicture picture{c.width, c.height, reduced.palette, pairs.pairs, pairs.indices};
    for (auto n = static_cast<unsigned>(pairs.pairs.size()); n <= kMaxPairs; ++n) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " with N = " + std::to_string(n));
      const std::optional<CodedRecord> record = CodeRecord(picture, n);
      if (!record) {
        // One value cannot make a stream of 3 modulo 4 symbols beside a
        // header of 22 + 2 x 127.
        EXPECT_EQ(c.width / 2 * c.height, 1u);
        EXPECT_EQ(n, 127u);
        continue;
      }
      // A table one larger only when this one left no room.
      EXPECT_TRUE(record->facts.pair_count == n || record->facts.pair_count == n + 1);
      EXPECT_EQ(record->facts.symbols % 4, 3u);
      const CodedValues codes = ReadCodes(record->bytes);
      EXPECT_EQ(codes.symbols, record->facts.symbols);
      EXPECT_EQ(codes.l_from_m, record->facts.symbols);
      EXPECT_EQ(codes.values, std::size_t{c.width} / 2 * c.height);
      EXPECT_TRUE(codes.starts_with_literal);
      ExpectShows(Decode(record->bytes, PictureMode::kWindow), image);
    }
  }
}

TEST(PictureEncoder, ThePreviousPicturesLastValueDoesNotLeakIn) {
  // The first ends on a pair index other than 0; the second starts with
  // pair 0, in two colours so that another pair would show.
  const Image first = EgaImage(16, 2, [](unsigned x, unsigned) { return kSixteen[x < 14 ? 0 : 9]; });
  const Image second = EgaImage(16, 4, [](unsigned x, unsigned) { return kSixteen[x < 10 ? 4 : 12]; });
  pictures::PictureDecoder decoder;  // one for both, as in a game
  const EncodedPicture encoded_first = EncodePicture(first, {});
  const EncodedPicture encoded_second = EncodePicture(second, {});
  ASSERT_EQ(encoded_first.error, "");
  ASSERT_EQ(encoded_second.error, "");
  ExpectShows(DecodePicture(encoded_first.record.bytes, 0, PictureMode::kWindow, decoder), first);
  ASSERT_NE(decoder.last_run_value(), 0);
  ExpectShows(DecodePicture(encoded_second.record.bytes, 0, PictureMode::kWindow, decoder), second);
}

TEST(PictureEncoder, RefusesWhatTheDecoderCannotShow) {
  struct Case {
    unsigned width, height;
    PictureMode mode;
    const char* reason;  // empty: accepted
  };
  const Case cases[] = {
      {641, 10, PictureMode::kWindow, "641 pixels wide; pictures are at most 640"},
      {642, 10, PictureMode::kWindow, "642 pixels wide; pictures are at most 640"},
      {3, 10, PictureMode::kWindow, "3 pixels wide, an odd number"},
      {640, 266, PictureMode::kWindow, ""},
      {640, 267, PictureMode::kWindow, "267 rows high; a window picture has at most 266"},
      {640, 350, PictureMode::kTitle, ""},
      {640, 351, PictureMode::kTitle, "351 rows high; a title picture has at most 350"},
  };
  for (const Case& c : cases) {
    const EncodedPicture encoded = EncodePicture(EgaImage(c.width, c.height, Blocks), {c.mode, false, kMaxPairs});
    if (*c.reason == 0) {
      EXPECT_EQ(encoded.error, "") << c.width << "x" << c.height;
    } else {
      EXPECT_NE(encoded.error.find(c.reason), std::string::npos) << encoded.error;
    }
  }
}

TEST(PictureEncoder, OverTheLimitsAnExactPictureIsRefusedAndAnApproximateOneGivesUpPairs) {
  // 127 pairs in no order at all: nothing repeats, so no run helps.
  std::uint32_t seed = 12345;
  std::vector<unsigned> pair_of(320 * 266);
  for (unsigned& p : pair_of) {
    seed = seed * 1103515245 + 12345;
    p = (seed >> 16) % 127;
  }
  Image noise = EgaImage(640, 266, [&](unsigned x, unsigned y) {
    const unsigned pair = pair_of[y * 320 + x / 2];
    return kSixteen[x % 2 == 0 ? pair / 16 : pair % 16];
  });
  const EncodedPicture refused = EncodePicture(noise, {});
  EXPECT_NE(refused.error.find("over the decoder's limits with 127 pairs: "), std::string::npos) << refused.error;
  const std::size_t at = refused.error.find("with pairs=");
  ASSERT_NE(at, std::string::npos) << refused.error;
  const unsigned fitting = static_cast<unsigned>(std::stoul(refused.error.substr(at + 11)));
  const EncodedPicture asked = EncodePicture(noise, {PictureMode::kWindow, false, fitting});
  EXPECT_EQ(asked.error, "");
  EXPECT_LE(asked.pairs_used, fitting);
  EXPECT_FALSE(asked.pairs_cut_to_fit);

  // One colour off the EGA's: shown approximately anyway, so it keeps as
  // many pairs as fit.
  noise.pixels[0] = {1, 2, 3};
  const EncodedPicture cut = EncodePicture(noise, {});
  ASSERT_EQ(cut.error, "");
  EXPECT_TRUE(cut.pairs_cut_to_fit);
  EXPECT_FALSE(cut.exact);
  EXPECT_EQ(cut.pairs_used, fitting);
  EXPECT_TRUE(cut.record.facts.fits());
}

// Mean Oklab distance between what the decoder shows and the image, each
// image first averaged over `box` x `box` squares of light (how a viewer
// sees dithering from a little way off).
double MeanError(const UnpackedPicture& shown, const Image& image, unsigned box) {
  const unsigned left = (640 - image.width) / 2;
  const auto linear = [](std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const auto encode = [](double c) {
    const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(std::clamp(s, 0.0, 1.0) * 255));
  };
  double total = 0;
  unsigned count = 0;
  for (unsigned y = 0; y + box <= image.height; y += box) {
    for (unsigned x = 0; x + box <= image.width; x += box) {
      double sum[2][3] = {};
      for (unsigned dy = 0; dy < box; ++dy) {
        for (unsigned dx = 0; dx < box; ++dx) {
          const machine::Rgb a = image.pixels[std::size_t{y + dy} * image.width + x + dx];
          const machine::Rgb b = shown.palette[shown.colours[std::size_t{y + dy} * 640 + left + x + dx]];
          const machine::Rgb both[2] = {a, b};
          for (int k = 0; k < 2; ++k) {
            sum[k][0] += linear(both[k].red);
            sum[k][1] += linear(both[k].green);
            sum[k][2] += linear(both[k].blue);
          }
        }
      }
      const double n = box * box;
      Lab lab[2];
      for (int k = 0; k < 2; ++k) {
        lab[k] = ToLab({encode(sum[k][0] / n), encode(sum[k][1] / n), encode(sum[k][2] / n)});
      }
      total += std::sqrt(LabDistance(lab[0], lab[1]));
      ++count;
    }
  }
  return total / count;
}

// A landscape in true colour: sky fading from deep to pale blue, green
// hills, a brown path; never one of the EGA's colours exactly.
Image Landscape(unsigned width, unsigned height) {
  Image image{width, height, {}, {}, {}};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      const double hill = height * (0.45 + 0.1 * std::sin(x * 0.05));
      machine::Rgb c;
      if (y < hill) {
        const double t = y / hill;
        c = {static_cast<std::uint8_t>(40 + 140 * t), static_cast<std::uint8_t>(70 + 130 * t), static_cast<std::uint8_t>(160 + 80 * t)};
      } else if (std::abs(static_cast<double>(x) - width / 2.0) < (y - hill) * 0.6) {
        c = {static_cast<std::uint8_t>(120 + (x * 7 + y * 3) % 21), 90, 50};
      } else {
        const double t = (y - hill) / (height - hill);
        c = {static_cast<std::uint8_t>(30 + 40 * t), static_cast<std::uint8_t>(110 + 60 * t + (x % 5)), 40};
      }
      image.pixels.push_back(c);
    }
  }
  return image;
}

// Every colour of the rainbow at every lightness: more than 16 of the 64
// are near some pixel.
Image Rainbow(unsigned width, unsigned height) {
  Image image{width, height, {}, {}, {}};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      const double h = 6.0 * x / width, l = 0.15 + 0.75 * y / height;
      const auto level = [&](double c) {
        const double v = l < 0.5 ? c * 2 * l : c + (1 - c) * (2 * l - 1);
        return static_cast<std::uint8_t>(std::lround(20 + 200 * v));
      };
      image.pixels.push_back({level(std::clamp(std::abs(h - 3) - 1, 0.0, 1.0)),
                              level(std::clamp(2 - std::abs(h - 2), 0.0, 1.0)),
                              level(std::clamp(2 - std::abs(h - 4), 0.0, 1.0))});
    }
  }
  return image;
}

// Mean Oklab distance from each pixel to the nearest of `values`.
double NearestError(const Image& image, const std::vector<std::uint8_t>& values) {
  std::vector<Lab> labs;
  for (const std::uint8_t v : values) labs.push_back(ToLab(PaletteValueToRgb(v)));
  double total = 0;
  for (const machine::Rgb& c : image.pixels) {
    const Lab lab = ToLab(c);
    float best = 1e9f;
    for (const Lab& candidate : labs) best = std::min(best, LabDistance(lab, candidate));
    total += std::sqrt(best);
  }
  return total / static_cast<double>(image.pixels.size());
}

double ReducedError(const Image& image, const ReducedImage& reduced) {
  double total = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    total += std::sqrt(
        LabDistance(ToLab(image.pixels[i]), ToLab(PaletteValueToRgb(reduced.palette[reduced.colours[i]]))));
  }
  return total / static_cast<double>(image.pixels.size());
}

TEST(PictureColours, ChoosesTheSixteenThatServeTheImage) {
  std::vector<std::uint8_t> all(64);
  for (unsigned v = 0; v < 64; ++v) all[v] = static_cast<std::uint8_t>(v);

  // A landscape that lies near fewer than 16 of the 64: it comes out as
  // close as the whole 64 would allow, through the decoder too.
  const Image landscape = Landscape(200, 120);
  const double best_possible = NearestError(landscape, all);
  const ReducedImage reduced = ReduceColours(landscape, {});
  EXPECT_NEAR(ReducedError(landscape, reduced), best_possible, 1e-6);
  const EncodedPicture encoded = EncodePicture(landscape, {});
  ASSERT_EQ(encoded.error, "");
  EXPECT_FALSE(encoded.exact);
  EXPECT_NEAR(MeanError(Decode(encoded.record.bytes, PictureMode::kWindow), landscape, 1), best_possible, 1e-3);

  // The rainbow needs more than 16: the choice beats the adapter's default
  // colours and the 16 that are most often the nearest.
  const Image rainbow = Rainbow(192, 96);
  const ReducedImage chosen = ReduceColours(rainbow, {});
  const double error = ReducedError(rainbow, chosen);
  const std::vector<std::uint8_t> default_colours = {0x00, 0x02, 0x08, 0x0A, 0x20, 0x22, 0x24, 0x2A,
                                                     0x15, 0x17, 0x1D, 0x1F, 0x35, 0x37, 0x3D, 0x3F};
  std::array<Lab, 64> ega;
  for (unsigned v = 0; v < 64; ++v) ega[v] = ToLab(PaletteValueToRgb(static_cast<std::uint8_t>(v)));
  std::array<unsigned, 64> nearest_count{};
  for (const machine::Rgb& c : rainbow.pixels) {
    const Lab lab = ToLab(c);
    unsigned best = 0;
    for (unsigned v = 1; v < 64; ++v) {
      if (LabDistance(lab, ega[v]) < LabDistance(lab, ega[best])) best = v;
    }
    ++nearest_count[best];
  }
  std::vector<std::uint8_t> most_often = all;
  std::stable_sort(most_often.begin(), most_often.end(),
                   [&](std::uint8_t x, std::uint8_t y) { return nearest_count[x] > nearest_count[y]; });
  most_often.resize(16);
  EXPECT_LT(error, NearestError(rainbow, default_colours));
  EXPECT_LT(error, NearestError(rainbow, most_often));
  EXPECT_LT(error, 1.3 * NearestError(rainbow, all));
  EXPECT_EQ(chosen.colours_used, 16u);

  // Register 0, beside the picture and behind the text, is the darkest;
  // 15, the text, the lightest.
  for (unsigned i = 1; i < 16; ++i) {
    EXPECT_LE(ToLab(PaletteValueToRgb(chosen.palette[0])).l, ToLab(PaletteValueToRgb(chosen.palette[i])).l) << i;
    EXPECT_GE(ToLab(PaletteValueToRgb(chosen.palette[15])).l, ToLab(PaletteValueToRgb(chosen.palette[i])).l) << i;
  }
}

TEST(PictureColours, DitheringBringsSmoothShadesCloserFromAFewPixelsAway) {
  // A slow blue-grey ramp: few EGA colours lie near it.
  Image image{256, 32, {}, {}, {}};
  for (unsigned y = 0; y < 32; ++y) {
    for (unsigned x = 0; x < 256; ++x) {
      image.pixels.push_back({static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(x / 2 + 20),
                              static_cast<std::uint8_t>(60 + x * 3 / 4)});
    }
  }
  const EncodedPicture plain = EncodePicture(image, {PictureMode::kWindow, false, kMaxPairs});
  const EncodedPicture dithered = EncodePicture(image, {PictureMode::kWindow, true, kMaxPairs});
  ASSERT_EQ(plain.error, "");
  ASSERT_EQ(dithered.error, "");
  const double plain_error = MeanError(Decode(plain.record.bytes, PictureMode::kWindow), image, 4);
  const double dithered_error = MeanError(Decode(dithered.record.bytes, PictureMode::kWindow), image, 4);
  EXPECT_LT(dithered_error, 0.6 * plain_error) << "dithered " << dithered_error << ", plain " << plain_error;
}

TEST(PictureColours, MorePairsThanTheTableHoldsAreStoodInForByNearOnes) {
  // All 256 pairs of sixteen colours; with 64 pairs each pair of pixels
  // keeps colours near its own.
  const Image image = EgaImage(32, 16, [](unsigned x, unsigned y) {
    const unsigned pair = (x / 2) * 16 + y;
    return kSixteen[x % 2 == 0 ? pair / 16 : pair % 16];
  });
  const EncodedPicture encoded = EncodePicture(image, {PictureMode::kWindow, false, 64});
  ASSERT_EQ(encoded.error, "");
  EXPECT_EQ(encoded.pairs_used, 64u);
  EXPECT_FALSE(encoded.exact);
  const double error = MeanError(Decode(encoded.record.bytes, PictureMode::kWindow), image, 1);
  const EncodedPicture full = EncodePicture(image, {});
  ASSERT_EQ(full.error, "");
  EXPECT_EQ(full.pairs_used, 127u);
  const double full_error = MeanError(Decode(full.record.bytes, PictureMode::kWindow), image, 1);
  EXPECT_LT(full_error, error);
  EXPECT_LT(error, 0.1) << "64 pairs";
  EXPECT_LT(full_error, 0.05) << "127 pairs";
}

}  // namespace
}  // namespace vexal::make
