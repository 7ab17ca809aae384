/*
 * Computes the contrast of two colours and, when it falls short of the minimum for text, words the
 * reason. Each channel is made linear, the three are weighted into a luminance, and the ratio
 * compares the two luminances.
 */
#include "text_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vexal::make {
namespace {

double Channel(std::uint8_t value) {
  const double c = value / 255.0;
  // Undoes the sRGB encoding: channel values up to 10 (10 / 255 = 0.039) take the linear part, 11
  // and above the power curve.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(machine::Rgb c) {
  return 0.2126 * Channel(c.red) + 0.7152 * Channel(c.green) + 0.0722 * Channel(c.blue);
}

std::string Hex(machine::Rgb c) {
  char text[8];
  // Seven characters and the terminator fill the buffer exactly.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
  return text;
}

}  // namespace

double ContrastRatio(machine::Rgb x, machine::Rgb y) {
  const double a = RelativeLuminance(x), b = RelativeLuminance(y);
  // Taking the larger over the smaller makes the order of the arguments irrelevant. The 0.05 keeps
  // black from dividing by zero: white with black gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string UnreadableTextReason(machine::Rgb text, machine::Rgb background) {
  const double ratio = ContrastRatio(text, background);
  // The test uses the unrounded ratio; rounding serves the message alone.
  if (ratio >= kMinimumTextContrast) return {};
  // Rounded down, so that a ratio just short of 4.5 never reads as 4.5.
  char figure[16];
  // A ratio of 4.46 becomes 44 / 10 and prints as 4.4, where %.1f alone would print 4.5.
  std::snprintf(figure, sizeof figure, "%.1f", std::floor(ratio * 10) / 10);
  return "register " + std::to_string(kTextRegister) + " (" + Hex(text) + ") over register " +
         std::to_string(kTextBackgroundRegister) + " (" + Hex(background) + ") has a contrast of " + figure +
         ":1, below 4.5:1";
}

}  // namespace vexal::make
