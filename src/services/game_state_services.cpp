#include "services/game_state_services.h"

#include <algorithm>

namespace vexal::services {

void Restart(cpu::Vm& vm, std::span<const std::uint8_t, kRestartBytes> restart_copy) {
  std::copy(restart_copy.begin(), restart_copy.end(), vm.memory.begin() + kRestartBase);
  // The program is new: what was decoded of the old one is of no more use.
  vm.FlushDecodedCache();
}

void RandomBelow(cpu::Vm& vm, std::uint16_t& seed) {
  const std::uint8_t n = vm.RegByte(1);
  const std::uint8_t output = RandomStep(seed);
  vm.SetRegByte(1, n == 0 ? output : static_cast<std::uint8_t>(output % n));
}

void RandomByte(cpu::Vm& vm, std::uint16_t& seed) { vm.SetRegByte(0, RandomStep(seed)); }

}  // namespace vexal::services
