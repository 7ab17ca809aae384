// What a display shows, as the adapter held it, so that a front end draws
// only the frames that show something new. Most frames show what the one
// before showed: the bytes on display, the palette and the mode tell, at a
// fraction of the cost of drawing them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/frame.h"

namespace vexal::frontends {

class ShownFrame {
 public:
  // Takes `frame` as what is shown now; true when it differs from what was.
  bool Update(const machine::Frame& frame);
  // What is shown is not known (the display drew something else).
  void Forget() { known_ = false; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::array<std::uint8_t, 16> palette_{};
  std::uint8_t video_mode_ = 0;
  bool display_enabled_ = false;
  bool known_ = false;
};

}  // namespace vexal::frontends
