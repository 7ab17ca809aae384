// What the display shows at one vertical retrace, and its conversion to
// RGB pixels for a front end. Both conversions are pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/ega.h"

namespace vexal::machine {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr std::size_t kScreenPixels = std::size_t{kScreenWidth} * kScreenHeight;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A view of the adapter's state; the planes belong to the machine and are
// valid only during the call it is handed to.
struct Frame {
  std::array<std::span<const std::uint8_t, platform::kPlaneBytes>, platform::kPlaneCount> planes;
  std::uint16_t start_offset = 0;         // byte of video memory shown at the top left
  std::array<std::uint8_t, 16> palette{};  // 6-bit EGA colours
  bool display_enabled = true;            // false while the palette is being loaded
  std::uint8_t video_mode = 0;
  std::uint64_t retrace = 0;              // number of the retrace it is shown at
};

// An EGA palette colour: bits 2, 1, 0 add two thirds of red, green, blue,
// bits 5, 4, 3 one third.
Rgb EgaColourToRgb(std::uint8_t colour);

// Draws the frame as mode 10h shows it: line y starts at start_offset + 80 y
// (wrapping within the 64 KiB plane), bit 7 of a byte is its leftmost pixel,
// plane i gives bit i of the palette index. A blanked display, or a mode
// other than 10h, is all black.
void RenderFrame(const Frame& frame, std::span<Rgb, kScreenPixels> pixels);
// Only lines [first_line, end_line) of what RenderFrame draws; the other
// pixels are left as they are.
void RenderLines(const Frame& frame, int first_line, int end_line, std::span<Rgb, kScreenPixels> pixels);

}  // namespace vexal::machine
