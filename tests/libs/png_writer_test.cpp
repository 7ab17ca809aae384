// The screenshot holds the pixels of the frame, read back by libpng itself.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "png/png_writer.h"
#include "support/temp_directory.h"

namespace vexal::png {
namespace {

TEST(ScreenPng, PixelsRoundTrip) {
  test::TempDirectory dir;
  std::vector<machine::Rgb> pixels(machine::kScreenPixels);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Red repeats every 256 pixels and green steps once per 256, so a shifted or swapped sample
    // shows: pixel 300 is {44, 1, 52}, as 2100 modulo 256 is 52.
    pixels[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i * 7)};
  }
  const std::string path = (dir.path() / "shot.png").string();
  ASSERT_EQ(WriteScreenPng(path, std::span<const machine::Rgb, machine::kScreenPixels>(pixels)), "");

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 350u);
  // The format must be set before PNG_IMAGE_SIZE, which counts bytes from it: 640 * 350 * 3 is
  // 672,000.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  // A step of 997 moves the column each time: pixel 997 is row 1, column 357, and 1994 is row 3,
  // column 74.
  for (std::size_t i = 0; i < pixels.size(); i += 997) {
    EXPECT_EQ(read[3 * i], pixels[i].red) << i;
    EXPECT_EQ(read[3 * i + 1], pixels[i].green) << i;
    EXPECT_EQ(read[3 * i + 2], pixels[i].blue) << i;
  }
}

TEST(ScreenPng, UnwritablePathIsReported) {
  std::vector<machine::Rgb> pixels(machine::kScreenPixels);
  // Only a non-empty message is required, whatever its wording.
  EXPECT_NE(WriteScreenPng("/nonexistent-directory/shot.png",
                           std::span<const machine::Rgb, machine::kScreenPixels>(pixels)),
            "");
}

}  // namespace
}  // namespace vexal::png
