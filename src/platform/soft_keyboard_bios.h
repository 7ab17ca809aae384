// The keyboard BIOS of the software machine: a peek into the key buffer.
#pragma once

#include "platform/input_poller.h"
#include "platform/key_buffer.h"
#include "platform/keyboard_bios.h"

namespace vexal::platform {

class SoftKeyboardBios final : public KeyboardBios {
 public:
  SoftKeyboardBios(KeyBuffer& keys, InputPoller& poller) : keys_(keys), poller_(poller) {}

  std::optional<BiosKey> KeyStatus() override {
    if (keys_.size() == 0) poller_.PollInput(InputPoll::kKeyStatus);
    return keys_.Peek();
  }

 private:
  KeyBuffer& keys_;
  InputPoller& poller_;
};

}  // namespace vexal::platform
