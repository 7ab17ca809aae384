// The headless front end: no window, a virtual clock, so a run never sleeps
// and repeats exactly. The last frame shown is kept for a screenshot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/front_end.h"
#include "platform/virtual_clock.h"

namespace vexal::frontends {

class HeadlessFrontEnd final : public platform::FrontEnd {
 public:
  std::uint64_t NowMicroseconds() override { return clock_.now_us(); }
  void SleepUntil(std::uint64_t time_us) override { clock_.SleepUntil(time_us); }
  void PresentFrame(const platform::Frame& frame) override;
  // Nobody is at the keyboard: a console read is answered at once with
  // Enter, and a mere look at the keyboard finds nothing.
  void PollInput(platform::InputSink& input, platform::InputPoll reason) override;

  // The last graphics screen shown before a change of video mode, kept
  // once KeepLastGraphicsScreen is on: a run that ends by restoring the
  // text mode still has its final screen to show.
  void BeforeModeChange(const platform::Frame& frame) override;
  void KeepLastGraphicsScreen() { keep_last_graphics_ = true; }
  const std::vector<platform::Rgb>& last_graphics_screen() const { return last_graphics_; }

  std::uint64_t frames_presented() const { return frames_presented_; }

 private:
  bool keep_last_graphics_ = false;
  std::vector<platform::Rgb> last_graphics_;
  platform::VirtualClock clock_;
  std::uint64_t frames_presented_ = 0;
};

}  // namespace vexal::frontends
