/*
 * Wires the devices to one another and to the front end; a device that needs input calls
 * PollInput, which passes the request on.
 */
#include "machine/soft_machine.h"

#include <utility>

#include "platform/video_bios.h"

namespace vexal::machine {

// Devices get config_, not the parameter it was moved from; Printer keeps a reference, so config_
// must be declared before printer_.
SoftMachine::SoftMachine(MachineConfig config, FrontEnd& front_end)
    : config_(std::move(config)),
      front_end_(front_end),
      printer_(config_),
      ega_(front_end),
      video_bios_(ega_),
      keyboard_bios_(keys_, *this),
      printer_bios_(printer_),
      mouse_(config_, *this),
      dos_(config_, front_end, keys_, printer_, *this) {}

platform::Platform SoftMachine::platform() {
  return platform::Platform{
      .dos = dos_,
      .video_bios = video_bios_,
      .keyboard_bios = keyboard_bios_,
      .printer_bios = printer_bios_,
      .mouse_driver = mouse_,
      .ega = ega_,
      .hints = *this,
      .text_mirror = *this,
  };
}

Frame SoftMachine::ScreenshotFrame() const {
  const Frame frame = ega_.CurrentFrame();
  if (frame.video_mode == platform::kEgaGraphicsMode) return frame;
  return ega_.LastGraphicsFrame().value_or(frame);
}

// The break flag is raised even if the buffer refuses the key.
void SoftMachine::PressCtrlBreak() {
  dos_.RaiseBreakFlag();
  keys_.Push(platform::BiosKey{});
}

// Presenting first keeps frames coming while the program only waits for input.
void SoftMachine::PollInput(InputPoll reason) {
  ega_.PresentIfDue();
  front_end_.PollInput(*this, reason);
}

}  // namespace vexal::machine
