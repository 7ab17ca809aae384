// Reading PNG files of every kind, written by libpng itself.
#include "png/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "support/crafted_png.h"
#include "support/temp_directory.h"

namespace vexal::png {
namespace {

TEST(PngReader, ReadsGreyTransparentAndPalettedImages) {
  test::TempDirectory dir;
  const std::string path = (dir.path() / "image.png").string();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = 3;
  png.height = 1;

  png.format = PNG_FORMAT_GRAY;
  const std::uint8_t grey[3] = {0, 128, 255};
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, grey, 0, nullptr));
  Image image;
  ASSERT_EQ(ReadPng(path, image), "");
  EXPECT_EQ(image.pixels, (std::vector<machine::Rgb>{{0, 0, 0}, {128, 128, 128}, {255, 255, 255}}));
  EXPECT_TRUE(image.palette.empty());

  // Transparency is laid over black.
  png.format = PNG_FORMAT_RGBA;
  const std::uint8_t rgba[12] = {255, 255, 255, 0, 200, 100, 50, 255, 255, 0, 0, 51};
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba, 0, nullptr));
  ASSERT_EQ(ReadPng(path, image), "");
  EXPECT_EQ(image.pixels, (std::vector<machine::Rgb>{{0, 0, 0}, {200, 100, 50}, {51, 0, 0}}));

  // A palette of four entries: two bits a pixel, the entries kept.
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = 4;
  const std::uint8_t colours[12] = {255, 255, 255, 0, 0, 170, 85, 85, 85, 0, 0, 0};
  const std::uint8_t entries[3] = {2, 0, 1};
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, entries, 0, colours));
  ASSERT_EQ(ReadPng(path, image), "");
  EXPECT_EQ(image.palette_indices, (std::vector<std::uint8_t>{2, 0, 1}));
  EXPECT_EQ(image.palette.size(), 4u);
  EXPECT_EQ(image.pixels, (std::vector<machine::Rgb>{{85, 85, 85}, {255, 255, 255}, {0, 0, 170}}));

  dir.Write("text.png", "not a picture");
  EXPECT_NE(ReadPng((dir.path() / "text.png").string(), image).find("is not a PNG file"), std::string::npos);
  EXPECT_NE(ReadPng((dir.path() / "none.png").string(), image).find("cannot read"), std::string::npos);
}

// The caller sees the size from the header before a row is read: a small
// file can claim gigabytes of pixels.
TEST(PngReader, TheSizeCheckSeesTheHeaderFirstAndCanRefuse) {
  test::TempDirectory dir;
  const std::string path = dir.Write("bomb.png", test::PngClaimingSize(16384, 16000)).string();
  Image image;
  unsigned seen_width = 0;
  unsigned seen_height = 0;
  const auto refuse = [&](unsigned width, unsigned height) {
    seen_width = width;
    seen_height = height;
    return std::string("too large");
  };
  EXPECT_EQ(ReadPng(path, image, refuse), "too large");
  EXPECT_EQ(seen_width, 16384u);
  EXPECT_EQ(seen_height, 16000u);
  EXPECT_TRUE(image.pixels.empty());

  const std::string small = dir.Write("small.png", test::PngClaimingSize(1, 1)).string();
  EXPECT_EQ(ReadPng(small, image, [](unsigned, unsigned) { return std::string(); }), "");
  EXPECT_EQ(image.pixels, (std::vector<machine::Rgb>{{0, 0, 0}}));
  // Beyond 16,384 pixels a side the header itself is refused.
  EXPECT_NE(ReadPng(dir.Write("huge.png", test::PngClaimingSize(16385, 1)).string(), image).find("cannot read"),
            std::string::npos);
}

}  // namespace
}  // namespace vexal::png
