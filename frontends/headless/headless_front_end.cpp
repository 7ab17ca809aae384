#include "headless_front_end.h"

#include "platform/video_bios.h"

namespace vexal::frontends {

void HeadlessFrontEnd::PresentFrame(const platform::Frame&) { ++frames_presented_; }

void HeadlessFrontEnd::BeforeModeChange(const platform::Frame& frame) {
  if (!keep_last_graphics_ || frame.video_mode != platform::kEgaGraphicsMode) return;
  last_graphics_.resize(platform::kScreenPixels);
  platform::RenderFrame(frame, std::span<platform::Rgb, platform::kScreenPixels>(last_graphics_));
}

void HeadlessFrontEnd::PollInput(platform::InputSink& input, platform::InputPoll reason) {
  constexpr platform::BiosKey kEnter{0x0D, 0x1C};
  // Until line input takes keys from a script, the only reader of the
  // console is a wait for any key, such as the "<MORE>" prompt.
  if (reason == platform::InputPoll::kConsoleWait || reason == platform::InputPoll::kConsoleInput) {
    input.PushKey(kEnter);
  }
}

}  // namespace vexal::frontends
