#include "pictures/picture_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "support/picture_records.h"

namespace vexal::pictures {
namespace {

using test::Load;
using test::PictureSymbols;
using test::PixelAt;
using test::Stream;

class PictureDecoderTest : public ::testing::Test {
 protected:
  PictureHeader Decode(const PictureSymbols& picture, PictureMode mode = PictureMode::kWindow, std::uint8_t pad = 0) {
    const std::uint16_t m = Load(areas_, Stream(picture, pad));
    const PictureHeader header = decoder_.DecodeHeader(areas_, m, mode);
    decoder_.DecodePlanes(areas_, header, mode);
    return header;
  }
  // Columns band_left.. of plane row `row`, one colour per pixel.
  std::vector<unsigned> Row(unsigned row, unsigned from, unsigned count, PictureMode mode = PictureMode::kWindow) {
    std::vector<unsigned> out;
    for (unsigned x = from; x < from + count; ++x) out.push_back(PixelAt(areas_, mode, row, x));
    return out;
  }

  std::unique_ptr<PictureBuffers> buffers_ = std::make_unique<PictureBuffers>();
  PictureWorkAreas areas_ = buffers_->areas();
  PictureDecoder decoder_;
};

// Pairs whose left and right colours tell them apart: pair j is (j, 8 + j).
PictureSymbols Pairs(std::uint8_t n, unsigned row_pairs, unsigned height, std::vector<std::uint8_t> codes) {
  PictureSymbols picture{n, row_pairs, height, {}, {}, {}, std::move(codes)};
  for (std::uint8_t j = 0; j < n; ++j) {
    picture.left.push_back(j & 15);
    picture.right.push_back((8 + j) & 15);
  }
  return picture;
}

TEST(PaletteTest, ComponentsGoToTheTwoThirdsAndOneThirdBits) {
  const std::pair<std::uint8_t, std::uint8_t> cases[] = {
      {0x30, 0x24}, {0x2A, 0x07}, {0x15, 0x38}, {0x3F, 0x3F}, {0x00, 0x00},
      {0x01, 0x08}, {0x02, 0x01}, {0x04, 0x10}, {0x08, 0x02}, {0x10, 0x20}, {0x20, 0x04},
      {0x40, 0x00}, {0x7F, 0x3F},  // bit 6 is ignored
  };
  for (const auto& [value, reg] : cases) EXPECT_EQ(ToPaletteRegister(value), reg) << int(value);
}

TEST_F(PictureDecoderTest, PrefixCodeReadsBitsAcrossBytesWithoutResetting) {
  // 'a' = 1, 'b' = 01, 'c' = 00: node 0 branches to leaf a or node 1.
  const std::uint8_t tree[] = {0x80 | 'a', 1, 0x80 | 'b', 0x80 | 'c'};
  std::copy(std::begin(tree), std::end(tree), areas_.tree.begin());
  // 1 01 00 1 00 | 01 1 ...: a b c a c b a, then M = 1 asks for 7 symbols.
  areas_.input()[0] = 0b10100100;
  areas_.input()[1] = 0b01100000;
  const PictureHeader header = decoder_.DecodeHeader(areas_, 1, PictureMode::kWindow);
  EXPECT_EQ(header.symbol_count, 7u);
  EXPECT_EQ(std::string(areas_.symbols.begin(), areas_.symbols.begin() + 7), "abcacba");
}

TEST_F(PictureDecoderTest, ZeroMStillDecodesThreeSymbols) {
  areas_.symbols[3] = 0x55;
  const std::uint8_t tree[] = {0x80 | 9, 0x80 | 4};
  std::copy(std::begin(tree), std::end(tree), areas_.tree.begin());
  areas_.input()[0] = 0b10100000;
  const PictureHeader header = decoder_.DecodeHeader(areas_, 0, PictureMode::kWindow);
  EXPECT_EQ(header.symbol_count, 3u);
  EXPECT_EQ(areas_.symbols[0], 9);
  EXPECT_EQ(areas_.symbols[1], 4);
  EXPECT_EQ(areas_.symbols[2], 9);
  EXPECT_EQ(areas_.symbols[3], 0x55);  // beyond L: untouched
}

TEST_F(PictureDecoderTest, HeaderGivesSizeBandPaletteAndPairs) {
  PictureSymbols picture = Pairs(3, 160, 2, std::vector<std::uint8_t>(320, 1));
  for (unsigned i = 0; i < 16; ++i) picture.palette[i] = static_cast<std::uint8_t>(i * 4);
  const PictureHeader header = Decode(picture);
  EXPECT_EQ(header.pair_count, 3);
  EXPECT_EQ(header.width(), 320);
  EXPECT_EQ(header.band_left, 160);
  EXPECT_EQ(header.band_right, 480);
  EXPECT_EQ(header.lines, 2);
  EXPECT_EQ(header.picture_bytes(), 160u);
  EXPECT_EQ(header.palette[1], ToPaletteRegister(4));
  EXPECT_EQ(header.palette[15], ToPaletteRegister(60));
  EXPECT_EQ(std::vector<std::uint8_t>(areas_.pair_table.begin(), areas_.pair_table.begin() + 6),
            (std::vector<std::uint8_t>{0, 1, 2, 8, 9, 10}));
}

TEST_F(PictureDecoderTest, NarrowPictureSitsInItsBandAndTheRestIsColourZero) {
  // Pair 1 everywhere: colours 1, 9 alternating inside columns 160-479.
  Decode(Pairs(3, 160, 2, std::vector<std::uint8_t>(320, 1)));
  for (unsigned row : {264u, 265u}) {
    for (unsigned x = 0; x < 640; ++x) {
      const unsigned expected = x < 160 || x >= 480 ? 0 : (x % 2 == 0 ? 1 : 9);
      ASSERT_EQ(PixelAt(areas_, PictureMode::kWindow, row, x), expected) << row << ' ' << x;
    }
  }
}

TEST_F(PictureDecoderTest, OddPairCountStillStartsEachRowWithALeftPixel) {
  // P = 3: W = 6, band 317..322, an odd left edge.
  const PictureHeader header = Decode(Pairs(3, 3, 2, {1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(header.band_left, 317);
  EXPECT_EQ(Row(264, 316, 8), (std::vector<unsigned>{0, 1, 9, 2, 10, 1, 9, 0}));
  EXPECT_EQ(Row(265, 316, 8), (std::vector<unsigned>{0, 2, 10, 1, 9, 2, 10, 0}));
}

TEST_F(PictureDecoderTest, RunLengthCodesWithFivePairs) {
  // P = 8, four rows. Rows 0 and 1 combine with zeros; rows 2 and 3 with
  // the rows two above, so 0 there repeats the row above-above.
  const std::vector<std::uint8_t> codes = {
      3, 6,    // literal 3, then code 6: one more copy
      5, 100,  // escape: 100 as a literal, though it is above N
      4, 7,    // literal 4, code 7: two more copies
      2, 1,    // literals: row 0 is 3 3 100 4 4 4 2 1
      0, 13,   // literal 0 and 8 copies: row 1 is 0 x8, row 2 starts 0
      5, 7,    // escape 7 (a run code unescaped), combined with the 3 above: 4
      0, 127,  // 0 and 122 copies: the rest of rows 2 and 3, and beyond
  };
  Decode(Pairs(5, 8, 4, codes));
  // Pair index 100 reads PairTable at 100 and 105, beyond the five pairs.
  const std::vector<unsigned> row0 = {3, 11, 3, 11, 0, 0, 4, 12, 4, 12, 4, 12, 2, 10, 1, 9};
  const std::vector<unsigned> row1 = {0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8};
  EXPECT_EQ(Row(262, 312, 16), row0);
  EXPECT_EQ(Row(263, 312, 16), row1);
  // Row 2: 0^3, 7^3 = 4, then 100, 4, 4, 4, 2, 1 again.
  std::vector<unsigned> row2 = row0;
  row2[2] = 4;
  row2[3] = 12;
  EXPECT_EQ(Row(264, 312, 16), row2);
  EXPECT_EQ(Row(265, 312, 16), row1);
  EXPECT_EQ(decoder_.last_run_value(), 0);
}

TEST_F(PictureDecoderTest, RunContinuesAcrossTheBlockBoundary) {
  // 640 wide, 60 rows = 19,200 indices: one block of 16,384 and one more.
  // Literal 1, then runs of 121 (code 127) up to 16,380, then a run of 40
  // that crosses the boundary, then literal 2 for the rest.
  std::vector<std::uint8_t> codes = {1};
  unsigned produced = 1;
  while (produced + 121 <= 16380) {
    codes.push_back(127);
    produced += 121;
  }
  while (produced < 16380) {
    codes.push_back(7);
    ++produced;
  }
  codes.push_back(6 + 40);  // 16,380 .. 16,419
  produced += 40;
  // From here on every row combines with the rows above; a literal 0 keeps
  // them, so the picture stays pair 1 down to the end.
  codes.push_back(0);
  ++produced;
  while (produced + 121 <= 19200) {
    codes.push_back(127);
    produced += 121;
  }
  while (produced < 19200) {
    codes.push_back(7);
    ++produced;
  }
  Decode(Pairs(6, 320, 60, codes));
  // Values: 1 up to index 16,419, then 0; each index from row 2 on is its
  // value combined with the index two rows (640) above.
  std::vector<unsigned> index(19200);
  for (unsigned i = 0; i < index.size(); ++i) {
    const unsigned value = i < 16420 ? 1 : 0;
    index[i] = i < 640 ? value : value ^ index[i - 640];
  }
  for (unsigned i = 0; i < index.size(); ++i) {
    ASSERT_EQ(PixelAt(areas_, PictureMode::kWindow, 206 + i / 320, 2 * (i % 320)), index[i]) << i;
  }
}

TEST_F(PictureDecoderTest, WindowPictureSitsAtTheBottomAndLeavesTheRowsAbove) {
  std::fill(areas_.picture_area.begin(), areas_.picture_area.end(), std::uint8_t{0xA5});
  std::vector<std::uint8_t> codes = {2};
  for (unsigned produced = 1; produced < 100 * 320; produced += 121) codes.push_back(127);
  const PictureHeader header = Decode(Pairs(3, 320, 100, codes));
  EXPECT_EQ(header.lines, 100);
  // Rows 0-1 pair 2, rows 2-3 pair 0 (2 ^ 2), and so on.
  for (unsigned row = 166; row < 266; ++row) {
    const unsigned expected = ((row - 166) / 2) % 2 == 0 ? 2 : 0;
    ASSERT_EQ(PixelAt(areas_, PictureMode::kWindow, row, 0), expected) << row;
    ASSERT_EQ(PixelAt(areas_, PictureMode::kWindow, row, 639), expected + 8) << row;
  }
  for (unsigned k = 0; k < 4; ++k) {
    const auto plane = areas_.plane(PictureMode::kWindow, k);
    EXPECT_EQ(plane[166 * 80 - 1], 0xA5) << k;
    EXPECT_NE(plane[166 * 80], 0xA5) << k;
  }
}

TEST_F(PictureDecoderTest, TallWindowPictureIsCutAndTitleUsesAllRows) {
  std::vector<std::uint8_t> codes = {1};
  for (unsigned produced = 1; produced < 350 * 8; produced += 121) codes.push_back(127);
  const PictureHeader window = Decode(Pairs(3, 8, 300, codes));
  EXPECT_EQ(window.lines, 266);
  EXPECT_EQ(PixelAt(areas_, PictureMode::kWindow, 0, 312), 1u);

  const PictureHeader title = Decode(Pairs(3, 8, 300, codes), PictureMode::kTitle);
  EXPECT_EQ(title.lines, 300);
  // Title layout: 350 rows of 80 bytes a plane, the picture from row 0.
  EXPECT_EQ(PixelAt(areas_, PictureMode::kTitle, 0, 312), 1u);
  EXPECT_EQ(PixelAt(areas_, PictureMode::kTitle, 2, 313), 8u);  // 1 ^ 1 = pair 0
  EXPECT_EQ(PixelAt(areas_, PictureMode::kTitle, 349, 311), 0u);
}

TEST_F(PictureDecoderTest, LastRunValueCarriesOverToTheNextPicture) {
  // The first picture ends on literal 2; the second opens with a run.
  // Padding with code 4 (one more copy) keeps the last value.
  Decode(Pairs(3, 2, 1, {1, 2}), PictureMode::kWindow, 4);
  EXPECT_EQ(decoder_.last_run_value(), 2);
  Decode(Pairs(3, 2, 1, {5}), PictureMode::kWindow, 4);  // code 5 = N + 2: two copies of 2
  EXPECT_EQ(Row(265, 318, 4), (std::vector<unsigned>{2, 10, 2, 10}));
}

TEST_F(PictureDecoderTest, DamagedRecordsStayInsideTheWorkAreas) {
  // Random trees, headers and streams, under the sanitizers in particular.
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    for (auto& b : areas_.tree) b = static_cast<std::uint8_t>(random());
    for (auto& b : areas_.input()) b = static_cast<std::uint8_t>(random());
    const auto m = static_cast<std::uint16_t>(random());
    const PictureMode mode = round % 2 ? PictureMode::kTitle : PictureMode::kWindow;
    const PictureHeader header = decoder_.DecodeHeader(areas_, m, mode);
    EXPECT_LE(header.symbol_count, kSymbolBufferBytes);
    EXPECT_LE(header.width(), 640);
    EXPECT_LE(header.lines, mode == PictureMode::kTitle ? 350 : 266);
    EXPECT_EQ(header.band_right - header.band_left, header.width());
    decoder_.DecodePlanes(areas_, header, mode);
  }
  // A tree that loops without a leaf ends with the bit stream.
  std::fill(areas_.tree.begin(), areas_.tree.end(), std::uint8_t{0});
  EXPECT_EQ(decoder_.DecodeHeader(areas_, 100, PictureMode::kWindow).symbol_count, 0u);
}

// What the check of a game's pictures relies on: the bits a record's
// symbols took, and whether its run lengths made exactly its pixels.
TEST_F(PictureDecoderTest, TellsWhetherTheRunLengthsMadeExactlyThePicture) {
  // N = 2: 26 header symbols, and five codes make L = 31 without padding.
  struct Case {
    const char* what;
    unsigned row_pairs, height;
    std::vector<std::uint8_t> codes;
    PictureMode mode;
    bool stream_short, values_left;
  };
  const Case cases[] = {
      {"five literals for five pairs", 5, 1, {0, 1, 0, 1, 0}, PictureMode::kWindow, false, false},
      {"a run that ends with the last row", 4, 2, {0, 1, 0, 1, 6}, PictureMode::kWindow, false, false},
      {"five values for six pairs", 3, 2, {0, 1, 0, 1, 0}, PictureMode::kWindow, true, false},
      {"five values for four pairs", 2, 2, {0, 1, 0, 1, 0}, PictureMode::kWindow, false, true},
      {"a run going on after the last row", 3, 2, {0, 1, 0, 1, 7}, PictureMode::kWindow, false, true},
      {"a title's rows past its own do not count", 5, 1, {0, 1, 0, 1, 0}, PictureMode::kTitle, false, false},
  };
  for (const Case& c : cases) {
    PictureDecoder decoder;
    const std::vector<std::uint8_t> stream = Stream(Pairs(2, c.row_pairs, c.height, c.codes));
    ASSERT_EQ(stream.size(), 31u) << c.what;
    const std::uint16_t m = Load(areas_, stream);
    const PictureHeader header = decoder.DecodeHeader(areas_, m, c.mode);
    EXPECT_EQ(header.bits_read, 7u * 31) << c.what;  // seven bits a symbol under the fixed tree
    const PlanesOutcome outcome = decoder.DecodePlanes(areas_, header, c.mode);
    EXPECT_EQ(outcome.stream_short, c.stream_short) << c.what;
    EXPECT_EQ(outcome.values_left, c.values_left) << c.what;
  }
}

}  // namespace
}  // namespace vexal::pictures
