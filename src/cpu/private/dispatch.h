// Where every handler of a chain goes on: to the next instruction's cached
// entry when the PC is in the cached range and the entry still matches the
// bytes there, to its decoding when it does not, and outside the range to
// the predecoded handler of the opcode word, read as the cycle reads it.
#pragma once

#include <cstdint>
#include <cstring>

#include "cpu/decoded_cache.h"
#include "cpu/vm.h"

namespace vexal::cpu {

// Decodes the entry at `pc` and runs it, and runs the instruction at a `pc`
// outside the cached range (decoded_cache.cpp). Both are out of line: every
// predecoded handler ends in RunFrom, and they are its rare ways.
[[gnu::cold]] void DecodeAndRun(Vm& vm, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain);
[[gnu::cold]] void RunUncached(Vm& vm, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain);

// Only a chain started by RunCycle goes on, and RunCycle has made the
// entries.
[[gnu::always_inline]] inline void RunFrom(Vm& vm, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain) {
  if (IsCachedAddress(pc)) [[likely]] {
    const DecodedEntry& entry = vm.decoded.entries()[pc];
    std::uint64_t here;
    std::memcpy(&here, &vm.memory[pc], sizeof here);
    if (((here ^ entry.bytes) & entry.mask) == 0) [[likely]] {
      return entry.run(vm, entry.opcode, static_cast<std::uint16_t>(pc + 2), ccr, chain, &entry);
    }
    return DecodeAndRun(vm, pc, ccr, chain);
  }
  return RunUncached(vm, pc, ccr, chain);
}

}  // namespace vexal::cpu
