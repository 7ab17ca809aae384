// The pointer: its shifted copies, drawing over the screen and putting it
// back, the emulated mouse, and tracking with the mouse and the keys.
#include "console/pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "console/console.h"
#include "machine/frame.h"
#include "support/console_rig.h"
#include "support/test_machine.h"

namespace vexal::console {
namespace {

class PointerTest : public ::testing::Test, public PointerHost {
 protected:
  PointerTest() { t.machine.video_bios().SetVideoMode(platform::kEgaGraphicsMode); }

  std::uint8_t PeekKey() override { return keys.empty() ? 0 : keys.front(); }
  void TakeExtendedKey() override { keys.pop_front(); }
  std::uint16_t WindowRows() override { return window_rows; }
  std::uint16_t DisplayPage() override { return 0; }
  // The mover puts the mouse back on the pointer (the window itself is not
  // here to move).
  void ScrollPictureWindow(std::int8_t lines) override {
    drags.push_back(lines);
    if (mover_moves) {
      window_rows = static_cast<std::uint16_t>(std::clamp(window_rows + lines, 0, 266));
      pointer.set_position(pointer.x(), static_cast<std::uint16_t>(window_rows + 14));
    }
    pointer.SyncMousePosition();
  }

  // Without a driver, started as at start-up.
  Pointer& KeyboardPointer() {
    pointer.set_mouse_in_use(false);
    pointer.Start();
    return pointer;
  }
  Pointer& MousePointer() {
    t.machine.mouse_driver().Reset();
    pointer.Start();
    return pointer;
  }

  test::TestMachine t;
  std::deque<std::uint8_t> keys;
  std::uint16_t window_rows = 0;
  std::vector<int> drags;
  // The mover moves the window and puts the pointer on its new top line, as
  // the picture window's does.
  bool mover_moves = false;
  Pointer pointer{t.machine.ega(), t.machine.mouse_driver(), *this};
};

// Pixel p (0-23) of a row of a copy: mask bit and image bit.
std::pair<int, int> SpritePixel(const PointerSprite& sprite, unsigned copy, unsigned row, unsigned p) {
  const std::uint8_t* bytes = sprite[copy].data() + 6 * row + 2 * (p / 8);
  const int bit = 7 - static_cast<int>(p % 8);
  return {(bytes[0] >> bit) & 1, (bytes[1] >> bit) & 1};
}

TEST(PointerSpriteTest, CopiesAreTheArrowShiftedRightWithTransparencyEntering) {
  const PointerSprite sprite = BuildPointerSprite();
  EXPECT_EQ(std::vector<std::uint8_t>(sprite[0].begin(), sprite[0].begin() + 12),
            (std::vector<std::uint8_t>{0x1F, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x07, 0x60, 0xFF, 0x00, 0xFF, 0x00}));
  EXPECT_EQ(sprite[0][6 * 13 + 3], 0x8E);
  for (unsigned k = 1; k < 8; ++k) {
    for (unsigned row = 0; row < kPointerRows; ++row) {
      for (unsigned p = 0; p < 24; ++p) {
        const auto expected = p < k ? std::pair{1, 0} : SpritePixel(sprite, 0, row, p - k);
        ASSERT_EQ(SpritePixel(sprite, k, row, p), expected) << k << " " << row << " " << p;
      }
    }
  }
}

TEST_F(PointerTest, DrawsOverTheScreenAndPutsItBack) {
  platform::Ega& ega = t.machine.ega();
  for (std::uint16_t at = 0; at < 80 * 60; ++at) ega.WriteVideoMemory(at, static_cast<std::uint8_t>(at * 7));
  pointer.set_position(13, 20);  // copy 5, from byte 80 * 20 + 1
  pointer.DrawPointer();         // invisible: nothing
  EXPECT_EQ(ega.ReadVideoMemory(80 * 20 + 1), static_cast<std::uint8_t>((80 * 20 + 1) * 7));

  pointer.set_visible(true);
  pointer.DrawPointer();
  const auto& copy = pointer.sprite()[5];
  for (unsigned r = 0; r < kPointerRows; ++r) {
    for (unsigned b = 0; b < 3; ++b) {
      const auto at = static_cast<std::uint16_t>(80 * (20 + r) + 1 + b);
      const auto before = static_cast<std::uint8_t>(at * 7);
      ASSERT_EQ(ega.ReadVideoMemory(at), (before & copy[6 * r + 2 * b]) | copy[6 * r + 2 * b + 1]) << r << b;
      // Every plane gets the byte.
      ASSERT_EQ(t.machine.ega().PlaneByte(3, at), ega.ReadVideoMemory(at));
    }
  }
  pointer.ErasePointer();
  for (std::uint16_t at = 0; at < 80 * 60; ++at) ASSERT_EQ(ega.ReadVideoMemory(at), static_cast<std::uint8_t>(at * 7));
}

TEST_F(PointerTest, EmulatedMouseClampsAndHoldsTheRightButton) {
  Pointer& p = KeyboardPointer();
  EXPECT_EQ(p.MouseCall(3).x, 600);
  EXPECT_EQ(p.MouseCall(3).y, 280);
  EXPECT_EQ(p.MouseCall(3).buttons, 2);
  p.MouseCall(4, 700, 5);
  EXPECT_EQ(p.MouseCall(3).x, 623);
  EXPECT_EQ(p.MouseCall(3).y, 14);
  p.MouseCall(4, -3, -1);  // x signed: 0; y unsigned: 65,535 is above 333
  EXPECT_EQ(p.MouseCall(3).x, 0);
  EXPECT_EQ(p.MouseCall(3).y, 333);
  p.MouseCall(8, 100, 200);  // new limits clamp the position at once
  EXPECT_EQ(p.MouseCall(3).y, 200);
}

TEST_F(PointerTest, F9IsOneClickOfBothButtons) {
  Pointer& p = KeyboardPointer();
  keys = {kPointerClick, 'x'};
  EXPECT_EQ(p.MouseCall(3).buttons, 3);
  EXPECT_EQ(p.key_click(), 3);
  EXPECT_EQ(keys, (std::deque<std::uint8_t>{'x'}));
  EXPECT_EQ(p.MouseCall(3).buttons, 2);
}

TEST_F(PointerTest, KeysMoveThePointerWithinTheLimits) {
  Pointer& p = KeyboardPointer();
  p.set_visible(true);
  struct Case {
    std::uint16_t x, y;
    std::uint8_t key;
    std::uint16_t expected_x, expected_y;
  };
  const Case cases[] = {
      {4, 100, kPointerLeft, 0, 100},   {620, 100, kPointerRight, 623, 100},
      {300, 100, kPointerUp, 300, 88},  {300, 100, kPointerDown, 300, 112},
      {300, 330, kPointerDown, 300, 333}, {0, 100, kPointerLeft, 0, 100},
  };
  for (const Case& c : cases) {
    p.set_position(c.x, c.y);
    p.SyncMousePosition();
    keys = {c.key};
    p.PointerPoll();
    EXPECT_EQ(p.x(), c.expected_x) << int(c.key) << " at " << c.x << "," << c.y;
    EXPECT_EQ(p.y(), c.expected_y) << int(c.key) << " at " << c.x << "," << c.y;
    EXPECT_TRUE(keys.empty());
  }
  // A pointer key behind another key is not looked at.
  keys = {'a', kPointerLeft};
  p.PointerPoll();
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_TRUE(drags.empty());
}

TEST_F(PointerTest, KeyMovesOnTheTopLineDragTheSplit) {
  // Key moves count as right-button moves: F8 on the top line drags.
  Pointer& p = KeyboardPointer();
  window_rows = 100;
  p.set_position(300, 114);
  p.SyncMousePosition();
  keys = {kPointerDown};
  p.PointerPoll();
  keys = {kPointerUp};
  p.PointerPoll();
  EXPECT_EQ(drags, (std::vector<int>{12, -12}));
}

// The mover takes a signed byte of lines: a longer drag between two polls
// goes to it in steps, each the right way.
TEST_F(PointerTest, ALongDragReachesTheMoverInStepsOfAtMost127Lines) {
  struct Case {
    std::uint16_t window_rows;
    std::int16_t to_y;
    std::vector<int> steps;
    std::uint16_t top_after;  // the window's 266 rows at most
  };
  const Case cases[] = {
      {0, 14 + 100, {100}, 14 + 100},
      {0, 14 + 128, {127, 1}, 14 + 128},
      {0, 14 + 200, {127, 73}, 14 + 200},
      {0, 333, {127, 127, 65}, 14 + 266},
      {266, 14, {-127, -127, -12}, 14},
      {200, 14 + 60, {-127, -13}, 14 + 60},
  };
  Pointer& p = MousePointer();
  mover_moves = true;
  t.machine.SetMouseButtons(2);
  for (const Case& c : cases) {
    drags.clear();
    window_rows = c.window_rows;
    p.set_position(300, static_cast<std::uint16_t>(c.window_rows + 14));
    p.SyncMousePosition();
    t.machine.MoveMouseTo(300, c.to_y);
    p.PointerPoll();
    EXPECT_EQ(drags, c.steps) << "from " << c.window_rows << " rows to line " << c.to_y;
    EXPECT_EQ(window_rows + 14, c.top_after) << "from " << c.window_rows << " rows to line " << c.to_y;
    EXPECT_EQ(p.y(), c.top_after);
  }
}

TEST_F(PointerTest, MouseAboveTheTextAreaStaysOnItsTopLineUnlessDragging) {
  Pointer& p = MousePointer();
  window_rows = 100;
  p.set_visible(true);
  t.machine.MoveMouseTo(200, 50);
  p.PointerPoll();
  EXPECT_EQ(p.x(), 200);
  EXPECT_EQ(p.y(), 114);
  EXPECT_EQ(t.machine.mouse_driver().Status().y, 114);  // the mouse is put back

  // The right button held on the top line: moving up 5 lines drags by -5.
  t.machine.SetMouseButtons(2);
  t.machine.MoveMouseTo(200, 109);
  p.PointerPoll();
  EXPECT_EQ(drags, (std::vector<int>{-5}));
  // Not on the top line: an ordinary move.
  p.set_position(200, 150);
  t.machine.MoveMouseTo(210, 160);
  p.PointerPoll();
  EXPECT_EQ(p.y(), 160);
  EXPECT_EQ(drags.size(), 1u);
}

}  // namespace
}  // namespace vexal::console

namespace vexal::console {
namespace {

TEST(PointerInLineInputTest, ShownWhileALineIsTyped) {
  test::ConsoleRig t;
  Console& console = t.console;
  t.StartKeyboardPointer();

  t.front_end.QueueText("a\r");
  std::vector<bool> tip_white;
  t.front_end.on_present = [&](const machine::Frame& frame) {
    std::vector<machine::Rgb> pixels(machine::kScreenPixels);
    machine::RenderFrame(frame, std::span<machine::Rgb, machine::kScreenPixels>(pixels));
    // Row 1 of the arrow has white at its pixels 1 and 2.
    tip_white.push_back(pixels[281 * 640 + 601] == machine::EgaColourToRgb(frame.palette[15]) ||
                        pixels[281 * 640 + 609] == machine::EgaColourToRgb(frame.palette[15]));
  };
  console.line_input().ReadLine();
  EXPECT_EQ(std::string(console.line_input().input_line().begin(), console.line_input().input_line().end()), "a\r");
  ASSERT_FALSE(tip_white.empty());
  EXPECT_TRUE(tip_white.front());
  EXPECT_FALSE(console.pointer().visible());
  // Put back: the screen under it is black again.
  EXPECT_EQ(t.machine.ega().PlaneByte(0, 281 * 80 + 76), 0);
}

}  // namespace
}  // namespace vexal::console
