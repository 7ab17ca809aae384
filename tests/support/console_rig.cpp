/*
 * Stacks console on platform on machine, then sets the video mode through the platform.
 */
#include "support/console_rig.h"

#include <utility>

#include "platform/video_bios.h"

namespace vexal::test {

// Members initialise in declaration order, so front_end and text_store are ready before machine
// and console receive them.
ConsoleRig::ConsoleRig(machine::MachineConfig config)
    : machine(std::move(config), front_end), platform(machine.platform()), console(platform, text_store) {
  platform.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
}

void ConsoleRig::StartKeyboardPointer() {
  console.pointer().set_mouse_in_use(false);
  console.pointer().Start();
}

}  // namespace vexal::test
