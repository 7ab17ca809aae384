// The text's contrast over a picture's palette, and the registers the
// picture encoder leaves to the text: 15 white and 0 black where no pixel
// needs them, and an unreadable picture that needs them kept with a
// warning.
#include "text_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game_check.h"
#include "picture_colours.h"
#include "picture_encoder.h"
#include "picture_files.h"
#include "picture_images.h"
#include "png/png_writer.h"
#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using testing::EgaImage;

TEST(TextContrast, FollowsWcagOnTheEgaColours) {
  struct Case {
    std::uint8_t text, background;  // palette values
    double ratio;
  };
  const Case cases[] = {
      {0x3F, 0x00, 21.0},  // white on black
      {0x00, 0x3F, 21.0},  // either way round
      {0x15, 0x15, 1.0},   // the same colour
      {0x15, 0x00, 2.82},  // dark grey on black
      {0x2A, 0x00, 9.04},  // light grey on black
      {0x3F, 0x2A, 2.32},  // white on light grey
      {0x3C, 0x02, 12.37}, // yellow on blue
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(PaletteValueToRgb(c.text), PaletteValueToRgb(c.background)), c.ratio, 0.01)
        << int{c.text} << " over " << int{c.background};
  }
  EXPECT_EQ(UnreadableTextReason(PaletteValueToRgb(0x15), PaletteValueToRgb(0x00)),
            "register 15 (#555555) over register 0 (#000000) has a contrast of 2.8:1, below 4.5:1");
  EXPECT_EQ(UnreadableTextReason(PaletteValueToRgb(0x2A), PaletteValueToRgb(0x00)), "");
}

// The palette values of the registers an image is given.
std::array<std::uint8_t, kPaletteRegisters> Registers(const png::Image& image) {
  return ReduceColours(image, {}).palette;
}

TEST(TextContrast, SpareRegistersGoToTheText) {
  // Two dark colours: the lighter one leaves register 15 to white text.
  const png::Image dark = EgaImage(16, 2, [](unsigned x, unsigned) { return x < 8 ? 0x00 : 0x01; });
  const auto dark_registers = Registers(dark);
  EXPECT_EQ(dark_registers[0], 0x00);
  EXPECT_EQ(dark_registers[1], 0x01);
  EXPECT_EQ(dark_registers[15], kWhiteValue);

  // Light colours only: white is not readable over the darkest either, so
  // every colour moves up one and register 0 is black.
  const png::Image light = EgaImage(16, 2, [](unsigned x, unsigned) { return x < 8 ? 0x3E : 0x2A; });
  const auto light_registers = Registers(light);
  EXPECT_EQ(light_registers[0], kBlackValue);
  EXPECT_EQ(light_registers[1], 0x2A);
  EXPECT_EQ(light_registers[2], 0x3E);
  EXPECT_EQ(light_registers[15], kWhiteValue);

  // A readable picture keeps its colours where they were: the lightest
  // in 15, the darkest in 0.
  const png::Image readable = EgaImage(16, 2, [](unsigned x, unsigned) { return x < 8 ? 0x01 : 0x2A; });
  const auto readable_registers = Registers(readable);
  EXPECT_EQ(readable_registers[0], 0x01);
  EXPECT_EQ(readable_registers[15], 0x2A);

  // A PNG palette keeps its order; entries past it, and entries no pixel
  // uses in 0 and 15, are the text's.
  png::Image indexed_image{16, 1, {}, {}, {}};
  for (const std::uint8_t v : {0x15, 0x01, 0x04}) indexed_image.palette.push_back(PaletteValueToRgb(v));
  for (unsigned x = 0; x < 16; ++x) {
    indexed_image.palette_indices.push_back(static_cast<std::uint8_t>(1 + x % 2));
    indexed_image.pixels.push_back(indexed_image.palette[1 + x % 2]);
  }
  const png::Image& indexed = indexed_image;
  const auto indexed_registers = Registers(indexed);
  EXPECT_EQ(indexed_registers[0], kBlackValue);  // entry 0, grey, is used by no pixel
  EXPECT_EQ(indexed_registers[1], 0x01);
  EXPECT_EQ(indexed_registers[2], 0x04);
  EXPECT_EQ(indexed_registers[15], kWhiteValue);

  for (const png::Image* image : {&dark, &light, &readable, &indexed}) {
    const EncodedPicture encoded = EncodePicture(*image, {});
    ASSERT_EQ(encoded.error, "");
    EXPECT_TRUE(encoded.exact);
    EXPECT_EQ(UnreadableTextReason(PaletteValueToRgb(encoded.palette[15]), PaletteValueToRgb(encoded.palette[0])), "");
  }
}

// Sixteen light EGA colours: none is dark enough under white text, and no
// register is spare.
constexpr std::uint8_t kSixteenLight[16] = {0x2A, 0x2B, 0x2E, 0x2F, 0x3A, 0x3B, 0x3E, 0x3F,
                                            0x1F, 0x37, 0x3D, 0x1E, 0x2D, 0x36, 0x39, 0x1B};

TEST(TextContrast, AnExactPictureThatNeedsEveryRegisterIsKeptWithAWarning) {
  const png::Image image = EgaImage(64, 4, [](unsigned x, unsigned) { return kSixteenLight[x / 4]; });
  const EncodedPicture encoded = EncodePicture(image, {});
  ASSERT_EQ(encoded.error, "");
  EXPECT_TRUE(encoded.exact);
  EXPECT_NE(UnreadableTextReason(PaletteValueToRgb(encoded.palette[15]), PaletteValueToRgb(encoded.palette[0])), "");

  // vexal-make pictures says so at the manifest's line and still writes it.
  const test::TempDirectory dir;
  std::vector<std::uint8_t> entries;
  for (unsigned y = 0; y < 4; ++y) {
    for (unsigned x = 0; x < 64; ++x) entries.push_back(static_cast<std::uint8_t>(x / 4));
  }
  std::vector<machine::Rgb> palette;
  for (const std::uint8_t v : kSixteenLight) palette.push_back(PaletteValueToRgb(v));
  ASSERT_EQ(png::WritePalettePng((dir.path() / "light.png").string(), 64, 4, entries, palette), "");
  dir.Write("pics.txt", "# light\n5 1 window light.png\n");
  const test::MakeRun run = test::RunMake(dir, "pictures pics.txt -o out");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("pics.txt:2: warning: picture 5 (light.png) leaves the text hard to read: register 15"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "DISK1.PIX"));

  // vexal-make check finds it in the game's files by the same rule: the
  // PNG's palette, in its own order.
  const std::vector<std::string> problems = CheckGame(dir.path() / "out");
  const std::string line =
      (dir.path() / "out" / "vexal4").string() + ": picture 5 on disk 1: it leaves the text hard to read: " +
      UnreadableTextReason(PaletteValueToRgb(kSixteenLight[15]), PaletteValueToRgb(kSixteenLight[0]));
  EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line;
}

}  // namespace
}  // namespace vexal::make
