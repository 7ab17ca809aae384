// PNG files for the picture tools: the authors' images read whole, and a
// decoded picture written back in its own palette.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machine/frame.h"
#include "png_writer.h"

namespace vexal::make {

// An image as the encoder takes it, row by row.
struct Image {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<machine::Rgb> pixels;
  // A PNG with a palette also keeps its palette and each pixel's entry, so
  // that its order can become the order of the palette registers.
  std::vector<machine::Rgb> palette;
  std::vector<std::uint8_t> palette_indices;
};

// Reads any PNG: grey, true colour or palette, 1 to 16 bits, interlaced or
// not. Colours are taken as they are stored (no gamma correction); a pixel
// with transparency is laid over black. Returns an empty string on
// success, otherwise what went wrong.
std::string ReadPng(const std::string& path, Image& image);

// Palette PNGs are written by the front ends' writer.
using frontends::WritePalettePng;

}  // namespace vexal::make
