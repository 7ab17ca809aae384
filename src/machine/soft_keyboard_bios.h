// The keyboard BIOS of the software machine: a peek into the key buffer.
#pragma once

#include "machine/input_poller.h"
#include "machine/key_buffer.h"
#include "platform/keyboard_bios.h"

namespace vexal::machine {

class SoftKeyboardBios final : public platform::KeyboardBios {
 public:
  SoftKeyboardBios(KeyBuffer& keys, InputPoller& poller) : keys_(keys), poller_(poller) {}

  std::optional<platform::BiosKey> KeyStatus() override {
    if (keys_.size() == 0) poller_.PollInput(InputPoll::kKeyStatus);
    return keys_.Peek();
  }

 private:
  KeyBuffer& keys_;
  InputPoller& poller_;
};

}  // namespace vexal::machine
