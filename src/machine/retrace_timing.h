// The display's timing: 60 frames a second, each beginning with a vertical
// retrace of about a millisecond (the input status register's bit 3 is set
// for its length). Retrace k begins at floor(k * 1,000,000 / 60) us, so the
// frames do not drift however long the run.
#pragma once

#include <cstdint>

namespace vexal::machine {

inline constexpr std::uint64_t kFramesPerSecond = 60;
inline constexpr std::uint64_t kRetraceMicroseconds = 1000;

constexpr std::uint64_t RetraceStart(std::uint64_t retrace) {
  return retrace * 1'000'000 / kFramesPerSecond;
}

// The number of the last retrace that began at or before `time_us`.
constexpr std::uint64_t RetraceAt(std::uint64_t time_us) {
  return (kFramesPerSecond * (time_us + 1) - 1) / 1'000'000;
}

constexpr bool InRetrace(std::uint64_t time_us) {
  return time_us < RetraceStart(RetraceAt(time_us)) + kRetraceMicroseconds;
}

// The first moment after `time_us` at which InRetrace changes.
constexpr std::uint64_t NextRetraceChange(std::uint64_t time_us) {
  const std::uint64_t retrace = RetraceAt(time_us);
  const std::uint64_t end = RetraceStart(retrace) + kRetraceMicroseconds;
  return time_us < end ? end : RetraceStart(retrace + 1);
}

}  // namespace vexal::machine
