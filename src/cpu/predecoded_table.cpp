// The predecoded table: a pointer for every opcode word to the handler of its
// shape. The handlers are instantiated elsewhere, once per shape; this unit
// sees only their declaration, so it takes their addresses without compiling
// them.
#include <cstdint>
#include <utility>

#include "cpu/predecoded.h"
#include "cpu/private/chained_handler.h"
#include "cpu/private/predecoded_shape.h"

namespace vexal::cpu {
namespace {

template <std::size_t... I>
consteval PredecodedTable BuildPredecodedTable(std::index_sequence<I...>) {
  return {{&ChainedHandler<FixedBitsFor(static_cast<std::uint16_t>(I))>...}};
}

}  // namespace

constinit const PredecodedTable kPredecodedTable = BuildPredecodedTable(std::make_index_sequence<0x10000>{});

}  // namespace vexal::cpu
