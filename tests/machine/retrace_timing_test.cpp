#include "machine/retrace_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexal::machine {
namespace {

// The retrace windows laid out one by one, against which the closed forms
// are checked microsecond by microsecond.
struct ReferenceTiming {
  std::uint64_t first;
  std::vector<bool> in_retrace;
  std::vector<std::uint64_t> retrace_at;

  ReferenceTiming(std::uint64_t from, std::uint64_t count) : first(from), in_retrace(count), retrace_at(count) {
    std::uint64_t frame = from * kFramesPerSecond / 1'000'000;
    while (frame > 0 && frame * 1'000'000 / kFramesPerSecond > from) --frame;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t t = from + i;
      while ((frame + 1) * 1'000'000 / kFramesPerSecond <= t) ++frame;
      const std::uint64_t start = frame * 1'000'000 / kFramesPerSecond;
      retrace_at[i] = frame;
      in_retrace[i] = t < start + kRetraceMicroseconds;
    }
  }
};

TEST(RetraceTiming, MatchesTheWindowsMicrosecondByMicrosecond) {
  // The start of the run, and a stretch three hours in, where a period
  // rounded to whole microseconds would have drifted by frames.
  for (const std::uint64_t from : {std::uint64_t{0}, std::uint64_t{3} * 3600 * 1'000'000 - 20'000}) {
    const ReferenceTiming reference(from, 70'000);
    std::uint64_t next_change = 0;
    for (std::uint64_t i = reference.in_retrace.size() - 1; i-- > 0;) {
      const std::uint64_t t = from + i;
      if (reference.in_retrace[i + 1] != reference.in_retrace[i]) next_change = t + 1;
      ASSERT_EQ(RetraceAt(t), reference.retrace_at[i]) << "t=" << t;
      ASSERT_EQ(InRetrace(t), reference.in_retrace[i]) << "t=" << t;
      if (next_change != 0) {
        ASSERT_EQ(NextRetraceChange(t), next_change) << "t=" << t;
      }
    }
  }
}

TEST(RetraceTiming, SixtyRetracesASecond) {
  EXPECT_EQ(RetraceStart(60), 1'000'000u);
  EXPECT_EQ(RetraceAt(999'999), 59u);
  EXPECT_EQ(RetraceAt(1'000'000), 60u);
  EXPECT_TRUE(InRetrace(0));
  EXPECT_FALSE(InRetrace(kRetraceMicroseconds));
}

}  // namespace
}  // namespace vexal::machine
