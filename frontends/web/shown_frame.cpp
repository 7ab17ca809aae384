/*
 * Compares a frame's visible bytes, palette and mode with a kept copy, replacing that copy in the
 * same pass.
 */
#include "shown_frame.h"

namespace vexal::frontends {

bool ShownFrame::Update(const machine::Frame& frame) {
  constexpr std::size_t kShownBytes = std::size_t{machine::kScreenWidth} / 8 * machine::kScreenHeight;
  bytes_.resize(platform::kPlaneCount * kShownBytes);
  bool same = known_ && frame.palette == palette_ && frame.video_mode == video_mode_ &&
              frame.display_enabled == display_enabled_;
  auto to = bytes_.begin();
  for (const auto& plane : frame.planes) {
    for (std::size_t i = 0; i < kShownBytes; ++i, ++to) {
      // A start near the plane's end wraps round to its first byte.
      const std::uint8_t byte = plane[(frame.start_offset + i) % platform::kPlaneBytes];
      // A difference does not end the loop: the remaining bytes must still be copied.
      same = same && *to == byte;
      *to = byte;
    }
  }
  known_ = true;
  palette_ = frame.palette;
  video_mode_ = frame.video_mode;
  display_enabled_ = frame.display_enabled;
  return !same;
}

}  // namespace vexal::frontends
