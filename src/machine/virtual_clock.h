// A clock that moves only when told to, so that runs driven by it are
// deterministic and never sleep.
#pragma once

#include <cstdint>

namespace vexal::machine {

class VirtualClock {
 public:
  std::uint64_t now_us() const { return now_us_; }
  void Advance(std::uint64_t delta_us) { now_us_ += delta_us; }
  // Jumps forward to `time_us`; a time already passed leaves the clock alone.
  void SleepUntil(std::uint64_t time_us) {
    if (time_us > now_us_) now_us_ = time_us;
  }
  // Puts the clock at `time_us`, back or on: a snapshot's time.
  void Set(std::uint64_t time_us) { now_us_ = time_us; }

 private:
  std::uint64_t now_us_ = 0;
};

}  // namespace vexal::machine
