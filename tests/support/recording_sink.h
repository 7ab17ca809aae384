// What a front end hands the machine at its polls, kept for a test to read:
// the keys up to a capacity (as a BIOS buffer takes them), Breaks, pointer
// positions and button states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/front_end.h"
#include "platform/keyboard_bios.h"

namespace vexal::test {

class RecordingSink final : public machine::InputSink {
 public:
  struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };

  bool PushKey(platform::BiosKey key) override {
    if (keys.size() >= capacity) return false;
    keys.push_back(key);
    return true;
  }
  void PressCtrlBreak() override { ++breaks; }
  void MoveMouseTo(int x, int y) override { mouse.push_back({x, y}); }
  void MoveMouseBy(int, int) override {}
  void SetMouseButtons(std::uint16_t held) override { buttons.push_back(held); }

  std::size_t capacity = 100;
  std::vector<platform::BiosKey> keys;
  int breaks = 0;
  std::vector<Point> mouse;
  std::vector<std::uint16_t> buttons;
};

}  // namespace vexal::test
