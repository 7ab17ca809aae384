// A software machine with a test front end, for tests that drive the
// platform calls directly.
#pragma once

#include <utility>

#include "platform/soft_machine.h"
#include "platform/test_front_end.h"

namespace vexal::test {

struct TestMachine {
  explicit TestMachine(platform::MachineConfig config = {}) : machine(std::move(config), front_end) {}

  platform::TestFrontEnd front_end;
  platform::SoftMachine machine;
};

}  // namespace vexal::test
