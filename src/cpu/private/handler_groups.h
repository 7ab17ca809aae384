// Which header defines the handler of each family: the families fall into
// groups, one per handler header, and the build instantiates each group's
// shapes in units of their own that include only that header (and what it
// includes), so that a change to one handler header compiles again only the
// units of its group.
#pragma once

#include <cstdint>
#include <string_view>

#include "cpu/opcode_map.h"

namespace vexal::cpu {

enum class HandlerGroup : std::uint8_t { kLogic, kArithmetic, kLine5, kBits, kMovement, kFlow, kShifts, kExtension };

struct HandlerGroupRow {
  HandlerGroup group;
  std::string_view name;    // in the generated units' comments
  std::string_view header;  // the one header a unit of the group includes
};

inline constexpr HandlerGroupRow kHandlerGroups[] = {
    {HandlerGroup::kLogic, "logic", "cpu/private/logic_handlers.h"},
    {HandlerGroup::kArithmetic, "arithmetic", "cpu/private/arithmetic_handlers.h"},
    {HandlerGroup::kLine5, "line 5", "cpu/private/line5_handlers.h"},
    {HandlerGroup::kBits, "bits", "cpu/private/bit_handlers.h"},
    {HandlerGroup::kMovement, "data movement", "cpu/private/data_movement_handlers.h"},
    {HandlerGroup::kFlow, "flow", "cpu/private/flow_handlers.h"},
    {HandlerGroup::kShifts, "shifts", "cpu/private/shift_handlers.h"},
    {HandlerGroup::kExtension, "extension", "cpu/private/extension_handlers.h"},
};

// A family in the wrong group leaves its handler undefined in its units, and
// the build fails there.
constexpr HandlerGroup GroupOf(Family family) {
  switch (family) {
    case Family::kOri:
    case Family::kAndi:
    case Family::kEori:
    case Family::kNot:
    case Family::kOr:
    case Family::kAndExg:
      return HandlerGroup::kLogic;
    case Family::kSubi:
    case Family::kAddi:
    case Family::kCmpi:
    case Family::kNegMoveToCcr:
    case Family::kSub:
    case Family::kCmpEor:
    case Family::kAdd:
      return HandlerGroup::kArithmetic;
    case Family::kQuickSccDbcc:
      return HandlerGroup::kLine5;
    case Family::kStaticBit:
    case Family::kDynamicBit:
      return HandlerGroup::kBits;
    case Family::kMoveByte:
    case Family::kMoveLong:
    case Family::kMoveWord:
    case Family::kMoveq:
    case Family::kLea:
    case Family::kClr:
    case Family::kSwapPeaExtMovem:
    case Family::kNop4A:
    case Family::kMovemToRegisters:
      return HandlerGroup::kMovement;
    case Family::kJumpReturn:
    case Family::kBraBsr:
    case Family::kBcc:
      return HandlerGroup::kFlow;
    case Family::kShiftWithMemory:
    case Family::kShiftLong:
      return HandlerGroup::kShifts;
    case Family::kHostService:
    case Family::kRtsForm:
    case Family::kBsrForm:
    case Family::kTst:
    case Family::kMovemToMemoryForm:
    case Family::kMovemToRegistersForm:
    case Family::kLineF:
      return HandlerGroup::kExtension;
  }
  return HandlerGroup::kExtension;
}

}  // namespace vexal::cpu
