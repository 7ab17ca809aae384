// Where the 640x350 screen goes in the window. The EGA showed its 350 lines
// on a 4:3 monitor, so its pixels were taller than wide: the picture is the
// largest 4:3 rectangle that fits, centred with black bars beside or above
// it. When a whole multiple of 640x480 comes within a tenth of that size it
// is taken instead, so that every column of the screen gets the same number
// of pixels. All of it is pure arithmetic on pixel sizes.
#pragma once

namespace vexal::frontends {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int point_x, int point_y) const {
    return point_x >= x && point_x < x + width && point_y >= y && point_y < y + height;
  }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The picture's place in an output of `output_width` x `output_height` pixels.
ScreenRect PictureRect(int output_width, int output_height);

// A pixel of the output to the screen pixel shown there; a point outside
// the picture goes to the nearest edge.
ScreenPoint OutputToScreen(int output_x, int output_y, const ScreenRect& picture);

// The window's size at `scale`: 640 x 480 pixels for each step.
inline constexpr int kWindowWidthPerScale = 640;
inline constexpr int kWindowHeightPerScale = 480;
struct WindowSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
// The size of a new window when no scale is asked for, on a desktop of
// `usable_width` x `usable_height`: 1280 x 960 (scale 2); where that does
// not fit with room for the window's frame, the largest 4:3 size that does,
// but never below 640 x 480.
WindowSize DefaultWindowSize(int usable_width, int usable_height);
// The largest scale up to `scale` whose window fits a desktop of
// `usable_width` x `usable_height` with room for the window's frame; at
// least 1, which is as small as a window gets.
int FittingScale(int scale, int usable_width, int usable_height);

}  // namespace vexal::frontends
