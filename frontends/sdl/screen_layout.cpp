/*
 * Works out in whole pixels where the picture lies, which screen pixel a point of it shows, and
 * how large a window may be. OutputToScreen undoes PictureRect's scaling, so it needs the
 * rectangle computed for the same output size.
 */
#include "screen_layout.h"

#include <algorithm>

#include "machine/frame.h"

namespace vexal::frontends {
namespace {

// Room left around a default window for its title bar and borders.
constexpr int kFrameAllowance = 80;

}  // namespace

ScreenRect PictureRect(int output_width, int output_height) {
  if (output_width <= 0 || output_height <= 0) return {};
  int width = output_width;
  int height = output_width * 3 / 4;
  if (height > output_height) {
    height = output_height;
    width = output_height * 4 / 3;
  }
  // For 1400 x 1050, two steps give 1280, at least nine tenths of 1400, so the picture becomes
  // 1280 x 960 at (60, 45).
  const int whole = width / kWindowWidthPerScale;
  if (whole >= 1 && whole * kWindowWidthPerScale * 10 >= width * 9) {
    width = whole * kWindowWidthPerScale;
    height = whole * kWindowHeightPerScale;
  }
  return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

ScreenPoint OutputToScreen(int output_x, int output_y, const ScreenRect& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  const auto scaled = [](int offset, int length, int pixels) {
    // Stopping at length - 1 keeps the result below `pixels`: offset 1279 of 1280 gives column
    // 639.
    const long long at = static_cast<long long>(std::clamp(offset, 0, length - 1)) * pixels / length;
    return static_cast<int>(at);
  };
  return {scaled(output_x - picture.x, picture.width, machine::kScreenWidth),
          scaled(output_y - picture.y, picture.height, machine::kScreenHeight)};
}

WindowSize DefaultWindowSize(int usable_width, int usable_height) {
  constexpr int kDefaultScale = 2;
  int height = std::min(usable_height - kFrameAllowance, usable_width * 3 / 4);
  height = std::clamp(height, kWindowHeightPerScale, kDefaultScale * kWindowHeightPerScale);
  // A multiple of 3 makes the width exact: a usable 1366 x 768 gives 688, then 687, and a width of
  // 916.
  height -= height % 3;
  return {height * 4 / 3, height};
}

int FittingScale(int scale, int usable_width, int usable_height) {
  while (scale > 1 &&
         (scale * kWindowWidthPerScale > usable_width || scale * kWindowHeightPerScale > usable_height - kFrameAllowance)) {
    --scale;
  }
  return std::max(scale, 1);
}

}  // namespace vexal::frontends
