/*
 * Keeps the pointer inside a movable rectangle. Moves from the front end and from the program both
 * end in MoveTo, which does the clamping. Status polls before it reads the fields, so input
 * delivered during that call is in the same answer.
 */
#include "machine/soft_mouse.h"

#include <algorithm>
#include <utility>

#include "machine/frame.h"

namespace vexal::machine {

SoftMouse::SoftMouse(const MachineConfig& config, InputPoller& poller)
    : installed_(config.mouse_installed), button_count_(config.mouse_buttons), poller_(poller) {
  // Without this the limits would stay 0 and hold the pointer in the corner.
  ResetState();
}

// buttons_ is left as it was last reported.
void SoftMouse::ResetState() {
  min_x_ = 0;
  max_x_ = kScreenWidth - 1;
  min_y_ = 0;
  max_y_ = kScreenHeight - 1;
  x_ = kScreenWidth / 2;
  y_ = kScreenHeight / 2;
}

platform::MouseReset SoftMouse::Reset() {
  if (!installed_) return {};
  ResetState();
  return platform::MouseReset{.installed = true, .buttons = button_count_};
}

platform::MouseStatus SoftMouse::Status() {
  if (!installed_) return {};
  poller_.PollInput(InputPoll::kMouseStatus);
  return platform::MouseStatus{
      .buttons = buttons_, .x = static_cast<std::int16_t>(x_), .y = static_cast<std::int16_t>(y_)};
}

void SoftMouse::MoveTo(int x, int y) {
  x_ = std::clamp(x, min_x_, max_x_);
  y_ = std::clamp(y, min_y_, max_y_);
}

void SoftMouse::SetPosition(std::int16_t x, std::int16_t y) {
  if (installed_) MoveTo(x, y);
}

void SoftMouse::SetHorizontalLimits(std::int16_t min_x, std::int16_t max_x) {
  if (!installed_) return;
  // std::clamp needs ordered bounds. Limits of 400 and 100 become 100 to 400, and MoveTo then
  // pulls a pointer at 500 in to 400.
  if (min_x > max_x) std::swap(min_x, max_x);
  min_x_ = min_x;
  max_x_ = max_x;
  MoveTo(x_, y_);
}

void SoftMouse::SetVerticalLimits(std::int16_t min_y, std::int16_t max_y) {
  if (!installed_) return;
  if (min_y > max_y) std::swap(min_y, max_y);
  min_y_ = min_y;
  max_y_ = max_y;
  MoveTo(x_, y_);
}

}  // namespace vexal::machine
