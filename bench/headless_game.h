// A game folder played headless as `vexal --headless --keys` plays it: the
// headless front end and its virtual clock, the software machine over the
// folder, the system with a fixed seed. For the workloads that play a
// whole game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "headless_front_end.h"
#include "machine/soft_machine.h"
#include "startup/system.h"

namespace vexal::bench {

// The key script in `keys_file`; none, with `error` saying why, when it
// cannot be read or parsed.
std::optional<frontends::KeyScript> ReadKeyScript(const std::string& keys_file, std::string& error);

struct HeadlessGame {
  HeadlessGame(const std::string& game_dir, const frontends::KeyScript& script, std::uint16_t seed);
  // Plays to the end: true when the game ended itself, false when the
  // script ran out.
  bool Run();

  std::ostringstream discarded;  // the game's standard output
  machine::MachineConfig config;
  frontends::HeadlessFrontEnd front_end;
  std::unique_ptr<machine::SoftMachine> machine;
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<startup::System> system;
};

}  // namespace vexal::bench
