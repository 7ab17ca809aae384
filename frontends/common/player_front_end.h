// What the player asks of a front end beyond the machine's calls (see
// machine/front_end.h): word of each wait for the player, a look between
// stretches of the cycle, and a last word once the process has ended.
#pragma once

#include <functional>

#include "machine/frame.h"
#include "machine/front_end.h"
#include "pictures/picture_window.h"

namespace vexal::frontends {

class PlayerFrontEnd : public machine::FrontEnd {
 public:
  // Called once at the start of each wait for a key or a line, when the
  // program first looks for the key: the screen then shows what the player
  // is asked to answer, prompt and pointer included.
  std::function<void()> on_wait;

  // Told what each picture command did to the picture window, when set
  // (startup::SystemOptions::picture_changed).
  std::function<void(const pictures::PictureReport&)> on_picture;

  // After the process has ended by itself: `screen` is the machine's
  // ScreenshotFrame. A front end with a display shows it until the player
  // is done with it; one without has nothing to do.
  virtual void ShowEnd(const machine::Frame& screen) { static_cast<void>(screen); }

  // Between stretches of the cycle (see startup::SystemOptions::checkpoint),
  // where a program that computes without calling the machine can be
  // stopped: a front end that has been asked to end the run (a closed
  // window, Ctrl-C) throws here.
  virtual void Checkpoint() {}
};

}  // namespace vexal::frontends
