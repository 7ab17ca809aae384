// A software machine with a test front end, for tests that drive the
// platform calls directly.
#pragma once

#include <utility>

#include "machine/soft_machine.h"
#include "support/test_front_end.h"

namespace vexal::test {

struct TestMachine {
  explicit TestMachine(machine::MachineConfig config = {}) : machine(std::move(config), front_end) {}

  TestFrontEnd front_end;
  machine::SoftMachine machine;
};

}  // namespace vexal::test
