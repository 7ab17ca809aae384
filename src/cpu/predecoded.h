// The predecoded handlers: for every opcode word, the handler of its first
// byte's family specialised for the bits of that opcode that are known
// before it runs (its group, size, addressing modes and, for mode 7, the
// register field), leaving only register numbers, quick data and
// displacements to be read at run time. Opcodes of one shape share one
// specialisation, so the table holds a few thousand distinct handlers.
//
// The cycle runs an opcode through its predecoded handler; each is the very
// code of the generic handler with constants folded in, and a test runs every
// opcode word through both and compares the outcome.
//
// How the pieces fit: private/predecoded_shape.h says which bits of an opcode
// are fixed (its shape); private/predecoded_handler.h defines the handler of
// a shape; the build instantiates each shape once, dealt out over several
// translation units by a small generator built from the shape rule; and
// predecoded_table.cpp only takes their addresses.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/vm.h"

namespace vexal::cpu {

// A predecoded handler is a ChainedHandlerFn (decoded_cache.h).

// How many instructions one chain of predecoded handlers runs at most.
inline constexpr std::uint32_t kChainLength = 256;

// Every opcode word's handler, in one table built at compile time.
using PredecodedTable = std::array<ChainedHandlerFn, 0x10000>;

extern const PredecodedTable kPredecodedTable;

inline ChainedHandlerFn PredecodedHandlerFor(std::uint16_t op) { return kPredecodedTable[op]; }

}  // namespace vexal::cpu
