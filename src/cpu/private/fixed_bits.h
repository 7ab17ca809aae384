// Opcode bits known before the instruction runs. A handler template takes
// the bits that `mask` covers from `pattern` and the rest from the opcode
// word itself, so one source serves both the generic handler (nothing fixed)
// and the handlers specialised for one opcode shape, in which every field
// that is fixed folds to a constant and the branches on it disappear.
#pragma once

#include <cstdint>

namespace vexal::cpu {

struct FixedBits {
  std::uint16_t pattern = 0;
  std::uint16_t mask = 0;

  constexpr std::uint16_t Apply(std::uint16_t raw) const {
    return static_cast<std::uint16_t>((raw & ~mask) | pattern);
  }

  // Whether an opcode of this shape may have any of `bits` set. A handler
  // names another family's handler (line 0's dynamic bit instructions, line
  // 4's LEA) only where the shape may run it, so that the unit of a shape
  // needs only the definitions of its own family's group.
  constexpr bool MaySet(std::uint16_t bits) const {
    return (bits & static_cast<std::uint16_t>(~mask)) != 0 || (bits & pattern) != 0;
  }
};

inline constexpr FixedBits kNothingFixed{};

}  // namespace vexal::cpu
