/*
 * Checks the video BIOS calls against the EGA's own state: what a mode set resets or keeps, where
 * a pixel lands in the four planes, and which port the BIOS data area names. Most tests act
 * through one side and look through the other, writing with the BIOS and reading plane bytes, or
 * the reverse. The machine starts in text mode, where pixel calls have no effect, so pixel tests
 * set the graphics mode first.
 */
#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace vexal::machine {

using platform::VideoBios;
using platform::kBiosCrtcBasePort;
using platform::kEgaGraphicsMode;
using platform::kTextMode;

namespace {

class VideoBiosTest : public ::testing::Test {
 protected:
  VideoBios& bios() { return t.machine.video_bios(); }
  SoftEga& ega() { return t.machine.ega(); }

  test::TestMachine t;
};

TEST_F(VideoBiosTest, StartsInTextModeAndModeTenSetsTheEgaDefaults) {
  EXPECT_EQ(bios().GetVideoMode(), kTextMode);
  // Memory, page and display are all disturbed first, so that the checks below see the mode set
  // putting them back.
  ega().SetPlaneByte(2, 0x1000, 0xFF);
  ega().OutWord(platform::ega_port::kCrtcIndex, 0x800C);
  ega().OutByte(platform::ega_port::kAttribute, 0x00);

  bios().SetVideoMode(kEgaGraphicsMode);
  EXPECT_EQ(bios().GetVideoMode(), kEgaGraphicsMode);
  // Not the identity: colour 6 is 0x14, brown, and colours 8 to 15 are 0x38 to 0x3F.
  const std::array<std::uint8_t, 16> expected_palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  EXPECT_EQ(ega().palette(), expected_palette);
  EXPECT_EQ(ega().PlaneByte(2, 0x1000), 0x00);
  EXPECT_EQ(ega().start_offset(), 0);
  EXPECT_TRUE(ega().display_enabled());
}

TEST_F(VideoBiosTest, ModeBitSevenKeepsVideoMemory) {
  bios().SetVideoMode(kEgaGraphicsMode);
  ega().SetPlaneByte(1, 0x0042, 0x5A);
  // Bit 7 is a request to keep the memory and not part of the mode, so GetVideoMode reports the
  // mode without it.
  bios().SetVideoMode(kEgaGraphicsMode | 0x80);
  EXPECT_EQ(bios().GetVideoMode(), kEgaGraphicsMode);
  EXPECT_EQ(ega().PlaneByte(1, 0x0042), 0x5A);
}

TEST_F(VideoBiosTest, PixelsLandInThePlanarLayoutOfModeTen) {
  bios().SetVideoMode(kEgaGraphicsMode);
  struct Case {
    std::uint8_t page;
    std::uint16_t x, y;
    std::uint8_t colour;
    std::uint16_t offset;
    std::uint8_t bit;
  };
  // The offset is page * 0x8000 + y * 80 + x / 8 and the bit is 0x80 >> (x % 8). For x = 13, y =
  // 349 that is 349 * 80 + 1 and 0x80 >> 5 = 0x04.
  const Case cases[] = {
      {0, 0, 0, 0x5, 0x0000, 0x80},
      {0, 7, 0, 0xA, 0x0000, 0x01},
      {0, 639, 255, 15, 255 * 80 + 79, 0x01},  // the system's EGA probe
      {0, 13, 349, 0x9, 349 * 80 + 1, 0x04},
      {1, 8, 1, 0x6, 0x8000 + 81, 0x80},
  };
  for (const Case& c : cases) {
    bios().WritePixel(c.page, c.x, c.y, c.colour);
    for (unsigned plane = 0; plane < 4; ++plane) {
      const bool set = (ega().PlaneByte(plane, c.offset) & c.bit) != 0;
      EXPECT_EQ(set, ((c.colour >> plane) & 1) != 0) << "x " << c.x << " y " << c.y << " plane " << plane;
      EXPECT_EQ(ega().PlaneByte(plane, c.offset) & ~c.bit, 0) << "neighbours untouched";
    }
    EXPECT_EQ(bios().ReadPixel(c.page, c.x, c.y), c.colour);
    // Clearing matters for the next case too: the first two share byte 0, and a bit left behind
    // would fail the neighbour check.
    bios().WritePixel(c.page, c.x, c.y, 0);
    EXPECT_EQ(bios().ReadPixel(c.page, c.x, c.y), 0);
  }
}

TEST_F(VideoBiosTest, ColourBitSevenExclusiveOrsThePixel) {
  bios().SetVideoMode(kEgaGraphicsMode);
  bios().WritePixel(0, 100, 100, 0x0C);
  bios().WritePixel(0, 100, 100, 0x80 | 0x06);
  // 0x0C ^ 0x06 = 0x0A.
  EXPECT_EQ(bios().ReadPixel(0, 100, 100), 0x0A);
}

TEST_F(VideoBiosTest, PixelCallsDoNothingOutsideModeTen) {
  // Lights pixel 0 directly in plane 0. In graphics mode the write would add the bit of pixel 1,
  // and the read would return 1 instead of 0.
  ega().SetPlaneByte(0, 0, 0x80);
  bios().WritePixel(0, 1, 0, 15);
  EXPECT_EQ(ega().PlaneByte(0, 0), 0x80);
  EXPECT_EQ(bios().ReadPixel(0, 0, 0), 0);
}

TEST_F(VideoBiosTest, TheCrtcBasePortIsTheColourOne) {
  EXPECT_EQ(bios().ReadBiosDataWord(kBiosCrtcBasePort), 0x3D4);
  // A program can find the input status port by adding 6 to the base: 0x3D4 + 6 = 0x3DA.
  EXPECT_EQ(bios().ReadBiosDataWord(kBiosCrtcBasePort) + 6, platform::ega_port::kInputStatus);
}

}  // namespace
}  // namespace vexal::machine
