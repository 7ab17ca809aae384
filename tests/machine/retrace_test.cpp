#include <gtest/gtest.h>

#include "machine/retrace_timing.h"
#include "machine/soft_ega.h"
#include "support/test_front_end.h"

namespace vexal::machine {
namespace {

using platform::ega_port::kInputStatus;

class RetraceTest : public ::testing::Test {
 protected:
  RetraceTest() { ega.SetMode(0x10, true); }

  bool RetraceBit() { return (ega.InByte(kInputStatus) & platform::kVerticalRetrace) != 0; }

  // The system's wait: until the bit is clear, then until it is set. Fails
  // the test rather than spinning when the bit does not move.
  int WaitRetrace() {
    int reads = 0;
    while (RetraceBit()) {
      if (++reads > 10) ADD_FAILURE() << "retrace bit stuck on";
      if (reads > 10) return reads;
    }
    while (!RetraceBit()) {
      if (++reads > 10) ADD_FAILURE() << "retrace bit stuck off";
      if (reads > 10) return reads;
    }
    return reads;
  }

  test::TestFrontEnd front_end;
  SoftEga ega{front_end};
};

TEST_F(RetraceTest, EachWaitEndsAtTheStartOfTheNextRetrace) {
  front_end.clock().Advance(5'000);
  for (std::uint64_t retrace = 1; retrace <= 120; ++retrace) {
    EXPECT_LE(WaitRetrace(), 3);
    ASSERT_EQ(front_end.clock().now_us(), RetraceStart(retrace)) << retrace;
  }
  EXPECT_EQ(front_end.clock().now_us(), 2'000'000u);
  // One frame per retrace, however many reads each wait took.
  ASSERT_EQ(front_end.frames().size(), 121u);
  for (std::uint64_t retrace = 1; retrace <= 120; ++retrace) {
    EXPECT_EQ(front_end.frames()[retrace].retrace, retrace);
    EXPECT_EQ(front_end.frames()[retrace].time_us, RetraceStart(retrace));
  }
}

TEST_F(RetraceTest, AWaitStartedInsideARetraceWaitsForTheNextOne) {
  front_end.clock().Advance(RetraceStart(3) + 10);
  ASSERT_TRUE(InRetrace(front_end.clock().now_us()));
  WaitRetrace();
  EXPECT_EQ(front_end.clock().now_us(), RetraceStart(4));
}

TEST_F(RetraceTest, TimeThatPassedOnItsOwnIsNotSleptAgain) {
  front_end.clock().Advance(100);
  EXPECT_TRUE(RetraceBit());
  front_end.clock().Advance(kRetraceMicroseconds);  // the host spent the time elsewhere
  EXPECT_FALSE(RetraceBit());
  EXPECT_EQ(front_end.clock().now_us(), 100 + kRetraceMicroseconds);
  // A full frame passed between two reads: the bit is the same, but it has
  // been through a change, so no sleep either.
  front_end.clock().Advance(RetraceStart(1));
  EXPECT_FALSE(RetraceBit());
  EXPECT_EQ(front_end.clock().now_us(), 100 + kRetraceMicroseconds + RetraceStart(1));
}

TEST_F(RetraceTest, AFrameIsPresentedWhenTheRetraceBegins) {
  WaitRetrace();  // retrace 0 shows at the first read; the wait ends at retrace 1
  ASSERT_EQ(front_end.frames().size(), 2u);
  // The page flip: the new start address, then a wait; the frame at that
  // retrace shows the new page.
  ega.OutWord(platform::ega_port::kCrtcIndex, 0x800C);
  WaitRetrace();
  ASSERT_EQ(front_end.frames().size(), 3u);
  const test::PresentedFrame& frame = front_end.frames().back();
  EXPECT_EQ(frame.retrace, 2u);
  EXPECT_EQ(frame.time_us, RetraceStart(2));
  EXPECT_EQ(frame.start_offset, 0x8000);
  EXPECT_TRUE(frame.display_enabled);
}

TEST_F(RetraceTest, RetracesNobodyLookedAtAreNotPresentedLate) {
  RetraceBit();
  front_end.clock().Advance(RetraceStart(10) + 2'000);
  RetraceBit();
  ASSERT_EQ(front_end.frames().size(), 2u);
  EXPECT_EQ(front_end.frames()[0].retrace, 0u);
  EXPECT_EQ(front_end.frames()[1].retrace, 10u);
}

TEST_F(RetraceTest, TheFrameShowsTheBlankDisplayOfAPaletteLoad) {
  ega.InByte(kInputStatus);
  ega.OutByte(platform::ega_port::kAttribute, 0x00);
  front_end.clock().Advance(RetraceStart(1));
  ega.PresentIfDue();
  ASSERT_EQ(front_end.frames().size(), 2u);
  EXPECT_FALSE(front_end.frames().back().display_enabled);
}

}  // namespace
}  // namespace vexal::machine
