#include "headless_front_end.h"

namespace vexal::frontends {

void HeadlessFrontEnd::PresentFrame(const platform::Frame&) { ++frames_presented_; }

void HeadlessFrontEnd::PollInput(platform::InputSink& input, platform::InputPoll reason) {
  constexpr platform::BiosKey kEnter{0x0D, 0x1C};
  if (reason == platform::InputPoll::kConsoleWait) input.PushKey(kEnter);
}

}  // namespace vexal::frontends
