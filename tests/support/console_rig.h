// A software machine with a test front end, in the graphics mode, and a
// console over it, as start-up leaves them: for tests of the console, and
// of the pictures, on the machine.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"
#include "machine/machine_config.h"
#include "machine/soft_machine.h"
#include "platform/platform.h"
#include "support/test_front_end.h"

namespace vexal::test {

struct ConsoleRig {
  // The streams and directories in `config` must outlive the rig.
  explicit ConsoleRig(machine::MachineConfig config = {});
  ConsoleRig(const ConsoleRig&) = delete;
  ConsoleRig& operator=(const ConsoleRig&) = delete;

  // The pointer on the keys, without a mouse driver, started as start-up
  // starts it.
  void StartKeyboardPointer();

  TestFrontEnd front_end;
  machine::SoftMachine machine;
  platform::Platform platform;
  std::array<std::uint8_t, console::kTextStoreBytes> text_store{};
  console::Console console;
};

}  // namespace vexal::test
