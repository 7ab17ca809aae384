// Images made in the tests, and the check that a decoded picture shows one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "picture_colours.h"
#include "picture_unpack.h"
#include "png/png_reader.h"

namespace vexal::make::testing {

using png::Image;

// Sixteen EGA palette values, as an author's image might use them.
inline constexpr std::uint8_t kSixteen[16] = {0x00, 0x01, 0x04, 0x05, 0x10, 0x11, 0x14, 0x2A,
                                              0x15, 0x17, 0x1D, 0x1F, 0x35, 0x37, 0x3D, 0x3F};

// An image whose pixel (x, y) has the EGA colour of palette value value_of(x, y).
template <typename ValueOf>
Image EgaImage(unsigned width, unsigned height, ValueOf value_of) {
  Image image{width, height, {}, {}, {}};
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) image.pixels.push_back(PaletteValueToRgb(value_of(x, y)));
  }
  return image;
}

// Blocks of six colours with a diagonal edge: at most 36 pairs.
inline std::uint8_t Blocks(unsigned x, unsigned y) { return kSixteen[((x / 8) + (y / 5) + (x > y ? 3 : 0)) % 6 + 4]; }

// The decoded lines show the image in its band, colour 0 beside it.
inline void ExpectShows(const UnpackedPicture& shown, const Image& image) {
  ASSERT_EQ(shown.width, image.width);
  ASSERT_EQ(shown.lines, image.height);
  const unsigned left = (640 - image.width) / 2;
  std::size_t wrong = 0;
  for (unsigned y = 0; y < image.height; ++y) {
    for (unsigned x = 0; x < 640; ++x) {
      const std::uint8_t colour = shown.colours[std::size_t{y} * 640 + x];
      const bool in_band = x >= left && x < left + image.width;
      const bool right =
          in_band ? shown.palette[colour] == image.pixels[std::size_t{y} * image.width + x - left] : colour == 0;
      if (!right && wrong++ == 0) ADD_FAILURE() << "first wrong pixel at column " << x << ", row " << y;
    }
  }
  EXPECT_EQ(wrong, 0u) << "pixels wrong";
}

}  // namespace vexal::make::testing
