/*
 * Drives the mouse driver from both sides: the program's calls (Reset, Status, limits,
 * SetPosition) and the host's movements and buttons. Both act on one pointer, which is kept within
 * the limits whichever side moves it. Reading the status also polls the front end, so queued input
 * arrives through Status itself, unless no mouse is installed.
 */
#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace vexal::machine {
namespace {

class MouseTest : public ::testing::Test {
 protected:
  platform::MouseDriver& mouse() { return t.machine.mouse_driver(); }
  platform::MouseStatus Status() { return mouse().Status(); }

  test::TestMachine t;
};

TEST_F(MouseTest, ResetReportsTheDriverAndCentresThePointer) {
  // Off centre first, so that the reset has something to move.
  t.machine.MoveMouseTo(5, 5);
  const platform::MouseReset reset = mouse().Reset();
  EXPECT_TRUE(reset.installed);
  EXPECT_EQ(reset.buttons, 2);
  EXPECT_EQ(Status().x, 320);
  EXPECT_EQ(Status().y, 175);
  t.machine.MoveMouseTo(10'000, -50);
  EXPECT_EQ(Status().x, 639);
  EXPECT_EQ(Status().y, 0);
}

TEST_F(MouseTest, LimitsClampEveryPositionAndAreSwappedWhenReversed) {
  mouse().SetHorizontalLimits(0, 623);
  // Reversed limits: the allowed range becomes 14 to 333.
  mouse().SetVerticalLimits(333, 14);
  struct Case {
    int x, y;
    std::int16_t expected_x, expected_y;
  };
  const Case cases[] = {
      {600, 280, 600, 280}, {630, 280, 623, 280}, {-4, 10, 0, 14}, {100, 349, 100, 333}, {623, 14, 623, 14},
  };
  // Each position is tried through the driver and then from the host, and both must clamp alike:
  // (100, 349) ends at y = 333 and (-4, 10) at (0, 14).
  for (const Case& c : cases) {
    mouse().SetPosition(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    EXPECT_EQ(Status().x, c.expected_x) << c.x << "," << c.y;
    EXPECT_EQ(Status().y, c.expected_y) << c.x << "," << c.y;
    t.machine.MoveMouseTo(c.x, c.y);
    EXPECT_EQ(Status().x, c.expected_x) << "moved " << c.x << "," << c.y;
    EXPECT_EQ(Status().y, c.expected_y) << "moved " << c.x << "," << c.y;
  }
  // Narrower limits pull the pointer in at once.
  mouse().SetPosition(600, 300);
  mouse().SetVerticalLimits(14, 200);
  EXPECT_EQ(Status().y, 200);
}

TEST_F(MouseTest, StatusGivesTheFrontEndItsChanceAndReportsButtons) {
  t.front_end.QueueMouseMove(100, 120);
  t.front_end.QueueMouseButtons(2);
  EXPECT_EQ(Status().x, 100);
  const platform::MouseStatus status = Status();
  EXPECT_EQ(status.buttons, 2);
  EXPECT_EQ(status.y, 120);
  // One poll for each of the two Status calls above.
  EXPECT_EQ(t.front_end.polls(InputPoll::kMouseStatus), 2u);
  // Relative to (100, 120): x would be -100 and stops at 0, y becomes 125.
  t.machine.MoveMouseBy(-200, 5);
  EXPECT_EQ(Status().x, 0);
  EXPECT_EQ(Status().y, 125);
}

TEST(MouseAbsent, CallsDoNothingAndReportZeros) {
  test::TestMachine t{MachineConfig{.mouse_installed = false}};
  platform::MouseDriver& mouse = t.machine.mouse_driver();
  EXPECT_FALSE(mouse.Reset().installed);
  EXPECT_EQ(mouse.Reset().buttons, 0);
  // Position and buttons are all set to something other than zero before the status is read, so
  // the zeros show that the calls were dropped.
  t.machine.MoveMouseTo(10, 10);
  t.machine.SetMouseButtons(1);
  mouse.SetPosition(50, 50);
  const platform::MouseStatus status = mouse.Status();
  EXPECT_EQ(status.x, 0);
  EXPECT_EQ(status.y, 0);
  EXPECT_EQ(status.buttons, 0);
  EXPECT_EQ(t.front_end.polls(InputPoll::kMouseStatus), 0u);
}

}  // namespace
}  // namespace vexal::machine
