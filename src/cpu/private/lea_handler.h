// LEA, which every first byte of line 4 with bit 8 set is. It has a header
// of its own because the handlers of the even first bytes of line 4 (in
// several groups) hand such opcodes to it.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/effective_address.h"
#include "cpu/private/fixed_bits.h"

namespace vexal::cpu {

// Odd first bytes of line 4, and 0x40 (into A0). The upper word comes from
// the decoder, so only the register-indirect modes carry An's over.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void LeaT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  const std::uint16_t l = DecodeEa<4, true>(vm, EaField(op));
  vm.SetReg(kA0 + RegisterField(op),
            static_cast<std::uint32_t>(vm.upper) << 16 | static_cast<std::uint16_t>(l - 3));
}

}  // namespace vexal::cpu
