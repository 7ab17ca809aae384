// Colour reduction for pictures: an image's colours brought down to 16 of
// the EGA's 64, chosen to keep the picture's look, each pixel becoming a
// colour number 0-15 (a palette register).
//
// Colours are compared in Oklab, where straight-line distances follow how
// different two colours look. The 16 are chosen to make the sum of the
// squared distances from every pixel to its nearest chosen colour small: a
// greedy choice, then exchanges of one colour for another while they help.
// With dithering each pixel takes a colour from a mixing plan instead: the
// 8 colours whose average light comes closest to the pixel's, ordered by
// lightness, one of them picked by the pixel's place in a threshold matrix
// of 4 columns by 2 rows (a matrix that repeats every two rows suits the
// exclusive-or with the row two above).
//
// The palette registers are ordered by lightness: register 0, the colour of
// the screen beside a narrow picture and behind the game's text, is the
// darkest, register 15, the colour of the text, the lightest. A PNG that
// comes with a palette of at most 16 EGA colours keeps its own order.
// Registers 15 and 0 that no pixel uses are given to the text: white and
// black. A picture with spare registers whose lightest colour is not
// readable over its darkest leaves register 15 (and if need be 0) free for
// that, so its own colours stay as they are; one that needs all sixteen
// keeps them, and the tools warn (text_contrast.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/frame.h"
#include "png/png_reader.h"

namespace vexal::make {

inline constexpr unsigned kEgaColours = 64;
inline constexpr unsigned kPaletteRegisters = 16;
inline constexpr std::uint8_t kBlackValue = 0x00;  // palette values
inline constexpr std::uint8_t kWhiteValue = 0x3F;

// A palette value of the picture stream (bits 5-4 red, 3-2 green, 1-0 blue)
// as the screen shows it.
machine::Rgb PaletteValueToRgb(std::uint8_t value);

struct Lab {
  float l = 0;
  float a = 0;
  float b = 0;
};

Lab ToLab(machine::Rgb colour);

// The squared distance, for sums of errors.
inline float LabDistance(const Lab& x, const Lab& y) {
  const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return dl * dl + da * da + db * db;
}

struct ColourOptions {
  bool dither = false;
};

struct ReducedImage {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint8_t> colours;  // each pixel's colour number, row by row
  std::array<std::uint8_t, kPaletteRegisters> palette{};  // each register's palette value
  unsigned colours_used = 0;  // distinct colour numbers in `colours`
  bool exact = false;         // every pixel shows the very colour of the image
};

ReducedImage ReduceColours(const png::Image& image, const ColourOptions& options);

}  // namespace vexal::make
