// The headless front end: no window, a virtual clock, so a run never sleeps
// and repeats exactly. The last frame shown is kept for a screenshot.
#pragma once

#include <cstdint>

#include "platform/front_end.h"
#include "platform/virtual_clock.h"

namespace vexal::frontends {

class HeadlessFrontEnd final : public platform::FrontEnd {
 public:
  std::uint64_t NowMicroseconds() override { return clock_.now_us(); }
  void SleepUntil(std::uint64_t time_us) override { clock_.SleepUntil(time_us); }
  void PresentFrame(const platform::Frame& frame) override;
  // Nobody is at the keyboard: a wait for a key is answered at once with
  // Enter, and a mere look at the keyboard finds nothing.
  void PollInput(platform::InputSink& input, platform::InputPoll reason) override;

  std::uint64_t frames_presented() const { return frames_presented_; }

 private:
  platform::VirtualClock clock_;
  std::uint64_t frames_presented_ = 0;
};

}  // namespace vexal::frontends
