/*
 * Turns planar video memory into RGB in two steps: the sixteen palette entries are converted once
 * per call, then each pixel gathers one bit from every plane into an index and looks its colour
 * up. Drawing the whole frame is the line-range draw over the full height, so the two cannot
 * disagree.
 */
#include "machine/frame.h"

#include <algorithm>

#include "platform/video_bios.h"

namespace vexal::machine {
namespace {

// The weights sum to at most 0xFF, so nothing overflows. Colour 0x14 has bits 4 and 2 set and
// gives red 0xAA, green 0x55, blue 0.
std::uint8_t Intensity(std::uint8_t colour, unsigned two_thirds_bit, unsigned one_third_bit) {
  return static_cast<std::uint8_t>(((colour >> two_thirds_bit) & 1) * 0xAA + ((colour >> one_third_bit) & 1) * 0x55);
}

}  // namespace

Rgb EgaColourToRgb(std::uint8_t colour) {
  return Rgb{Intensity(colour, 2, 5), Intensity(colour, 1, 4), Intensity(colour, 0, 3)};
}

void RenderFrame(const Frame& frame, std::span<Rgb, kScreenPixels> pixels) {
  RenderLines(frame, 0, kScreenHeight, pixels);
}

void RenderLines(const Frame& frame, int first_line, int end_line, std::span<Rgb, kScreenPixels> pixels) {
  first_line = std::clamp(first_line, 0, kScreenHeight);
  // Clamping against the clamped first line makes a reversed range empty.
  end_line = std::clamp(end_line, first_line, kScreenHeight);
  const auto from = pixels.begin() + std::ptrdiff_t{first_line} * kScreenWidth;
  if (!frame.display_enabled || frame.video_mode != platform::kEgaGraphicsMode) {
    std::fill(from, pixels.begin() + std::ptrdiff_t{end_line} * kScreenWidth, Rgb{});
    return;
  }
  std::array<Rgb, 16> colours;
  for (unsigned index = 0; index < colours.size(); ++index) colours[index] = EgaColourToRgb(frame.palette[index]);

  auto pixel = from;
  for (int y = first_line; y < end_line; ++y) {
    for (int column = 0; column < platform::kBytesPerLine; ++column) {
      // The 16-bit cast does the wrapping: start 0xFFF0 plus column 20 is 0x10004, which reads
      // byte 0x0004.
      const auto offset = static_cast<std::uint16_t>(frame.start_offset + y * platform::kBytesPerLine + column);
      std::array<std::uint8_t, platform::kPlaneCount> bytes;
      for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) bytes[plane] = frame.planes[plane][offset];
      for (int bit = 7; bit >= 0; --bit) {
        unsigned index = 0;
        for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) index |= ((bytes[plane] >> bit) & 1u) << plane;
        *pixel++ = colours[index];
      }
    }
  }
}

}  // namespace vexal::machine
