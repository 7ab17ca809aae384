// The predecoded handler of one opcode shape, declared only: the table of
// predecoded handlers takes the addresses of a few thousand of them and
// must stay cheap to compile, so it never sees their definition
// (predecoded_handler.h), which the generated translation units instantiate
// once per shape.
#pragma once

#include <cstdint>

#include "cpu/private/fixed_bits.h"
#include "cpu/vm.h"

namespace vexal::cpu {

template <FixedBits F>
void ChainedHandler(Vm& vm, std::uint16_t raw, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain,
                    const DecodedEntry* entry);

}  // namespace vexal::cpu
