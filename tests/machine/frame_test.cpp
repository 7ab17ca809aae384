/*
 * Checks how four bit planes, a 16-entry palette and a start offset become an RGB picture, first
 * for single colours and then for whole frames. The fixture owns the planes, the palette and the
 * pixel buffer; a test writes planes and palette, has MakeFrame wrap them in a Frame, renders, and
 * reads pixels back. The palette has to be set before MakeFrame, which assigns it to the frame.
 * One Frame is often rendered several times with a single field changed, so a different picture
 * can only come from that field.
 */
#include "machine/frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/video_bios.h"

namespace vexal::machine {

using platform::kEgaGraphicsMode;
using platform::kPlaneBytes;
using platform::kTextMode;

namespace {

TEST(EgaColourToRgb, EveryColourAgainstTheRgbrgbBitLayout) {
  for (unsigned colour = 0; colour < 64; ++colour) {
    // Bits 5 4 3 2 1 0 are r g b R G B: capitals two thirds, small one third.
    auto level = [&](unsigned strong, unsigned weak) {
      // Both bits set give 170 + 85 = 255, so the sum fits a byte. Colour 0x14 has bits 4 and 2
      // set: red gets 170, green 85 and blue 0, the brown checked below.
      return static_cast<std::uint8_t>(((colour >> strong) & 1) * 170 + ((colour >> weak) & 1) * 85);
    };
    const Rgb expected{level(2, 5), level(1, 4), level(0, 3)};
    EXPECT_EQ(EgaColourToRgb(static_cast<std::uint8_t>(colour)), expected) << colour;
  }
  EXPECT_EQ(EgaColourToRgb(0x14), (Rgb{0xAA, 0x55, 0x00}));  // brown of the default palette
  EXPECT_EQ(EgaColourToRgb(0x3F), (Rgb{0xFF, 0xFF, 0xFF}));
}

class RenderFrameTest : public ::testing::Test {
 protected:
  // With the planes zero every pixel has index 0, which is black. Entries 1 to 15 are all white,
  // so a bit set in any plane shows as a white pixel and most tests need not care which plane they
  // used.
  RenderFrameTest() : planes(4, std::vector<std::uint8_t>(kPlaneBytes, 0)), pixels(kScreenPixels) {
    for (unsigned i = 0; i < 16; ++i) palette[i] = static_cast<std::uint8_t>(i == 0 ? 0 : 0x3F);
  }

  Frame MakeFrame() {
    // The spans look into the fixture's vectors, so plane bytes written after this call still show
    // in the frame, and the frame must not be rendered once the fixture is gone.
    Frame frame{.planes = {std::span<const std::uint8_t, kPlaneBytes>(planes[0].data(), kPlaneBytes),
                           std::span<const std::uint8_t, kPlaneBytes>(planes[1].data(), kPlaneBytes),
                           std::span<const std::uint8_t, kPlaneBytes>(planes[2].data(), kPlaneBytes),
                           std::span<const std::uint8_t, kPlaneBytes>(planes[3].data(), kPlaneBytes)}};
    frame.palette = palette;
    frame.video_mode = kEgaGraphicsMode;
    return frame;
  }
  void Render(const Frame& frame) { RenderFrame(frame, std::span<Rgb, kScreenPixels>(pixels.data(), kScreenPixels)); }
  // No bounds check: x and y must lie on the screen.
  const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kScreenWidth + x]; }

  std::vector<std::vector<std::uint8_t>> planes;
  std::array<std::uint8_t, 16> palette{};
  std::vector<Rgb> pixels;
};

TEST_F(RenderFrameTest, PlaneBitsMakeThePaletteIndexLeftmostPixelInBitSeven) {
  // Byte 1 of line 2: pixel x = 8 + k. Colour index of pixel 8 is 0b0101,
  // of pixel 15 is 0b1010, the rest 0.
  const std::uint16_t offset = 2 * 80 + 1;
  // Plane p supplies bit p of the index. Planes 0 and 2 give 1 + 4 = 5 in bit 7, pixel 8; planes 1
  // and 3 give 2 + 8 = 10 in bit 0, pixel 15.
  planes[0][offset] = 0x80;
  planes[2][offset] = 0x80;
  planes[1][offset] = 0x01;
  planes[3][offset] = 0x01;
  for (unsigned i = 0; i < 16; ++i) palette[i] = static_cast<std::uint8_t>(i);
  Render(MakeFrame());
  EXPECT_EQ(At(8, 2), EgaColourToRgb(5));
  EXPECT_EQ(At(15, 2), EgaColourToRgb(10));
  // Pixels 7 and 16 belong to the neighbouring bytes, 9 and 14 to the same byte.
  for (int x : {7, 9, 14, 16}) EXPECT_EQ(At(x, 2), EgaColourToRgb(0)) << x;
  EXPECT_EQ(At(8, 1), EgaColourToRgb(0));
}

TEST_F(RenderFrameTest, StartOffsetChoosesThePageAndWrapsAtTheEndOfThePlane) {
  // The two pages light different pixels, x = 0 and x = 7, so the picture tells which page was
  // read.
  planes[0][0x8000] = 0x80;  // top-left of page 1
  planes[0][0x0000] = 0x01;  // top-left byte of page 0, rightmost pixel
  Frame frame = MakeFrame();
  frame.start_offset = 0x8000;
  Render(frame);
  EXPECT_EQ(At(0, 0), (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(At(7, 0), Rgb{});

  // Line y starts at start + 80 y modulo 64 KiB.
  frame.start_offset = static_cast<std::uint16_t>(0x10000 - 80);
  Render(frame);
  EXPECT_EQ(At(7, 1), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST_F(RenderFrameTest, BlankedDisplayAndOtherModesAreBlack) {
  // Every pixel now has index 15, white, so black can only come from the frame's flags.
  for (auto& plane : planes) std::fill(plane.begin(), plane.end(), 0xFF);
  Frame frame = MakeFrame();
  frame.display_enabled = false;
  Render(frame);
  EXPECT_EQ(At(320, 175), Rgb{});
  frame.display_enabled = true;
  frame.video_mode = kTextMode;
  Render(frame);
  EXPECT_EQ(At(0, 0), Rgb{});
  frame.video_mode = kEgaGraphicsMode;
  Render(frame);
  EXPECT_EQ(At(639, 349), (Rgb{0xFF, 0xFF, 0xFF}));
}

// Lines [first, end) as RenderFrame draws them, the rest left alone, the
// page's wrap at the end of the plane included.
TEST_F(RenderFrameTest, RenderLinesDrawsOnlyItsLinesAsTheWholeFrameWould) {
  for (std::size_t i = 0; i < kPlaneBytes; ++i) {
    planes[i % 4][i] = static_cast<std::uint8_t>(i * 7 + i / 80);
    planes[(i + 1) % 4][i] = static_cast<std::uint8_t>(i * 13);
  }
  for (unsigned i = 0; i < 16; ++i) palette[i] = static_cast<std::uint8_t>(i * 4 + 1);
  Frame frame = MakeFrame();
  frame.start_offset = 0xFF00;  // line 3 runs past the end of the plane
  Render(frame);
  const std::vector<Rgb> whole = pixels;
  // No colour level is 1, 2 or 3, so drawing can't produce this value by chance.
  const Rgb untouched{1, 2, 3};
  for (const auto& [first, end] : {std::pair{0, 350}, {3, 4}, {100, 140}, {349, 350}, {-5, 2}, {340, 400}}) {
    std::fill(pixels.begin(), pixels.end(), untouched);
    RenderLines(frame, first, end, std::span<Rgb, kScreenPixels>(pixels.data(), kScreenPixels));
    for (int y = 0; y < kScreenHeight; ++y) {
      const bool drawn = y >= first && y < end;
      // A step of 7 saves time and still visits every bit position within a byte.
      for (int x = 0; x < kScreenWidth; x += 7) {
        const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + x;
        ASSERT_EQ(pixels[at], drawn ? whole[at] : untouched) << "lines " << first << "-" << end << " at " << x << ","
                                                              << y;
      }
    }
  }
}

}  // namespace
}  // namespace vexal::machine
