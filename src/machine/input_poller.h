// The machine's side of a poll that found no input: it shows a frame that
// has come due and gives the front end its chance to deliver input. The
// parts of the software machine that wait for input call it.
#pragma once

#include "machine/front_end.h"

namespace vexal::machine {

class InputPoller {
 public:
  virtual void PollInput(InputPoll reason) = 0;

 protected:
  ~InputPoller() = default;
};

}  // namespace vexal::machine
