#include "input_queue.h"

#include <utility>

namespace vexal::frontends {

void InputQueue::MoveTo(int x, int y) {
  const MouseEvent move{.buttons_changed = false, .x = x, .y = y, .buttons = 0};
  if (!mouse_.empty() && !mouse_.back().buttons_changed) {
    mouse_.back() = move;
  } else {
    mouse_.push_back(move);
  }
}

void InputQueue::Button(std::uint16_t bit, bool down) {
  buttons_held_ = down ? (buttons_held_ | bit) : (buttons_held_ & ~bit);
  mouse_.push_back({.buttons_changed = true, .x = 0, .y = 0, .buttons = buttons_held_});
}

void InputQueue::ReleaseButtons() {
  if (buttons_held_ == 0) return;
  buttons_held_ = 0;
  mouse_.push_back({.buttons_changed = true, .x = 0, .y = 0, .buttons = 0});
}

bool InputQueue::Deliver(machine::InputSink& input, std::uint64_t now_us) {
  bool delivered = false;
  while (!keys_.empty()) {
    const PendingKey& key = keys_.front();
    if (key.ctrl_break) {
      input.PressCtrlBreak();
    } else if (!input.PushKey(key.key)) {
      break;
    }
    keys_.pop_front();
    delivered = true;
  }
  while (!mouse_.empty()) {
    const MouseEvent& event = mouse_.front();
    if (!event.buttons_changed) {
      input.MoveMouseTo(event.x, event.y);
    } else {
      // Each state of the buttons lasts a while, so that a click quicker than
      // a frame is still seen by the polls of a loop that reads the mouse
      // once a retrace, and by all the reads one pass of a loop makes.
      if (mouse_read_ && button_changed_ && now_us < button_change_us_ + kButtonHoldUs) break;
      input.SetMouseButtons(event.buttons);
      button_change_us_ = now_us;
      button_changed_ = mouse_read_;
    }
    mouse_.pop_front();
  }
  return delivered;
}

void InputQueue::PlayerCommand(std::string word) {
  command_ = std::move(word);
  keys_before_command_ = keys_queued_;
}

std::string InputQueue::TakePlayerCommand() {
  if (!command_.empty()) keys_before_taken_ = keys_before_command_;
  return std::exchange(command_, std::string());
}

void InputQueue::DropTypedAhead() {
  while (!keys_.empty() && keys_.front().number < keys_before_taken_) keys_.pop_front();
}

}  // namespace vexal::frontends
