// The A-line and the F-line. First bytes 0xA0, 0xA1 and 0xAC..0xAF call the
// host services; 0xA2..0xAB are the system's own one-byte-different forms of
// RTS, BSR, TST and the two MOVEMs; every F-line opcode calls LineFRoutine.
#pragma once

#include "cpu/handlers.h"
#include "cpu/private/data_movement_handlers.h"
#include "cpu/private/fixed_bits.h"
#include "cpu/private/flow_handlers.h"

namespace vexal::cpu {

template <FixedBits F, class V>
[[gnu::always_inline]] inline void HostServiceDispatchT(V& vm, std::uint16_t raw) {
  vm.CallHostService(F.Apply(raw));
}

template <FixedBits F, class V>
[[gnu::always_inline]] inline void ExtRtsT(V& vm, std::uint16_t) {
  vm.pc = flow::Pop(vm);
}

// The return address goes into the four bytes below A7's low word, and only
// then is that low word lowered, as 16-bit arithmetic: with A7.w between
// 0x3D and 0x43 the stores land on A7 itself, and the lowering starts from
// what they left. The CCR is untouched.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void LineFCallT(V& vm, std::uint16_t) {
  const std::uint16_t sp = vm.RegWord(kA7);
  vm.Write32(static_cast<std::uint16_t>(sp - 4), vm.pc);
  vm.SetRegWord(kA7, static_cast<std::uint16_t>(vm.RegWord(kA7) - 4));
  vm.pc = vm.line_f_routine;
}

// First bytes 0xA6 and 0xA7: this system's TST, which sets N and Z from its
// operand.
template <FixedBits F, class V>
[[gnu::always_inline]] inline void TstT(V& vm, std::uint16_t raw) {
  const std::uint16_t op = F.Apply(raw);
  WithSize(SizeCode(op), [&]<unsigned S>() __attribute__((always_inline)) {
    vm.ccr = NzFlags<S>(Load<S>(vm, DecodeEa<S>(vm, EaField(op))));
  });
}

}  // namespace vexal::cpu
