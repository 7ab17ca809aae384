// The mouse driver (interrupt 33h). Coordinates are pixels of the 640x350
// screen; button bits are 1 left, 2 right, 4 middle.
//
// Order of calls: Reset first; without an installed driver the other calls
// change nothing and Status reports zeros.
#pragma once

#include <cstdint>

namespace vexal::platform {

struct MouseReset {
  bool installed = false;     // AX = FFFFh
  std::uint16_t buttons = 0;  // BX: number of buttons
};

struct MouseStatus {
  std::uint16_t buttons = 0;  // BX: bits of the buttons held
  std::int16_t x = 0;         // CX
  std::int16_t y = 0;         // DX
};

class MouseDriver {
 public:
  virtual ~MouseDriver() = default;

  // Function 0: resets the driver: position at the screen's centre, limits
  // to the whole screen.
  virtual MouseReset Reset() = 0;
  // Function 3.
  virtual MouseStatus Status() = 0;
  // Function 4: moves the pointer, clamped to the limits.
  virtual void SetPosition(std::int16_t x, std::int16_t y) = 0;
  // Functions 7 and 8: limits, inclusive; given the wrong way round they are
  // swapped. The position is clamped into them.
  virtual void SetHorizontalLimits(std::int16_t min_x, std::int16_t max_x) = 0;
  virtual void SetVerticalLimits(std::int16_t min_y, std::int16_t max_y) = 0;
};

}  // namespace vexal::platform
