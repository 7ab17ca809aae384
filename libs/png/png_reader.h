// Reading PNG files whole: the authors' images for the picture tools, and
// screenshots for the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "machine/frame.h"

namespace vexal::png {

// An image as it was read, row by row.
struct Image {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<machine::Rgb> pixels;
  // A PNG with a palette also keeps its palette and each pixel's entry, so
  // that its order can become the order of the palette registers.
  std::vector<machine::Rgb> palette;
  std::vector<std::uint8_t> palette_indices;
};

// Looks at the width and height in a PNG's header: an empty string to read
// the image, otherwise why it is refused.
using SizeCheck = std::function<std::string(unsigned width, unsigned height)>;

// Reads any PNG: grey, true colour or palette, 1 to 16 bits, interlaced or
// not. Colours are taken as they are stored (no gamma correction); a pixel
// with transparency is laid over black. Returns an empty string on
// success, otherwise what went wrong. `check`, when given, sees the size
// from the header before any row is read, and what it says is returned.
// Without it, an image is refused only beyond 16,384 pixels a side.
std::string ReadPng(const std::string& path, Image& image, const SizeCheck& check = {});

}  // namespace vexal::png
