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
  const bool reads = reason == platform::InputPoll::kConsoleInput || reason == platform::InputPoll::kConsoleWait;
  if (!reads) return;
  switch (key_wait_) {
    case platform::KeyWait::kLine:
      if (const auto key = script_.TakeLineKey()) {
        input.PushKey(*key);
        return;
      }
      throw ScriptEnded{};
    case platform::KeyWait::kAnyKey:
      script_.TakeAnyKey();
      input.PushKey(kEnter);
      return;
    default:
      // A read outside any wait the console announced must not block.
      if (reason == platform::InputPoll::kConsoleWait) input.PushKey(kEnter);
      return;
  }
}

}  // namespace vexal::frontends
