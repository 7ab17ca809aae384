// The predecoded handlers: for every opcode word, the OpcodeTable handler of
// its first byte specialised for the bits of that opcode that are known
// before it runs (its group, size, addressing modes and, for mode 7, the
// register field), leaving only register numbers, quick data and
// displacements to be read at run time. Opcodes of one shape share one
// specialisation, so the tables hold a few thousand distinct handlers.
//
// The cycle runs an opcode through its predecoded handler; each is the very
// code of the generic handler with constants folded in, and a test runs every
// opcode word through both and compares the outcome.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "cpu/private/arithmetic_handlers.h"
#include "cpu/private/bit_handlers.h"
#include "cpu/private/data_movement_handlers.h"
#include "cpu/private/extension_handlers.h"
#include "cpu/private/fast_vm.h"
#include "cpu/private/fixed_bits.h"
#include "cpu/private/flow_handlers.h"
#include "cpu/private/logic_handlers.h"
#include "cpu/private/shift_handlers.h"

namespace vexal::cpu {

// The bits of `op` that stay run-time values in its predecoded handler. The
// handler reads them from the opcode word, so this choice decides only how
// far the handler is specialised; what must hold is that every opcode sharing
// a shape reaches the handler of its own first byte.
constexpr std::uint16_t RuntimeBits(std::uint16_t op) {
  const unsigned first = op >> 8;
  const std::uint16_t ea_register = ((op >> 3) & 7) == 7 ? 0 : 0x0007;
  const unsigned size = (op >> 6) & 3;
  switch (op >> 12) {
    case 0x0:
    case 0x4:
      // An odd first byte names a register in bits 11..9 (dynamic bit, LEA).
      return static_cast<std::uint16_t>(((first & 1) ? 0x0E00 : 0) | ea_register);
    case 0x1:
    case 0x2:
    case 0x3:
      return static_cast<std::uint16_t>(ea_register | (((op >> 6) & 7) == 7 ? 0 : 0x0E00));
    case 0x5:
      // Size field 3 keeps its condition in bits 11..8.
      return static_cast<std::uint16_t>((size == 3 ? 0 : 0x0E00) | ea_register);
    case 0x6:
      return 0x00FF;
    case 0x7:
    case 0xF:
      return 0x0FFF;
    case 0xA:
      return (first == 0xA6 || first == 0xA7) ? ea_register : 0x00FF;
    case 0xE:
      if (size != 3) return 0x0E07;
      // Bit 11 tells the memory form (0xE0..0xE7) from the long shifts.
      return first < 0xE8 ? ea_register : 0x0607;
    default:  // lines 8, 9, B, C, D
      return static_cast<std::uint16_t>(0x0E00 | ea_register);
  }
}

constexpr FixedBits FixedBitsFor(std::uint16_t op) {
  const auto mask = static_cast<std::uint16_t>(~RuntimeBits(op));
  return {static_cast<std::uint16_t>(op & mask), mask};
}

template <class V>
using BodyFor = void (*)(V& vm, std::uint16_t opcode);

template <FixedBits F, class V>
consteval BodyFor<V> PredecodedHandler() {
  constexpr unsigned first = F.pattern >> 8;
  if constexpr (first < 0x10) {
    if constexpr ((first & 1) || first == 0x0E) return &DynamicBitT<F, V>;
    else if constexpr (first == 0x00) return &ImmediateLogicT<AluOp::kOr, F, V>;
    else if constexpr (first == 0x02) return &ImmediateLogicT<AluOp::kAnd, F, V>;
    else if constexpr (first == 0x04) return &Line0ArithmeticT<AluOp::kSub, F, V>;
    else if constexpr (first == 0x06) return &Line0ArithmeticT<AluOp::kAdd, F, V>;
    else if constexpr (first == 0x08) return &Line0StaticBitT<F, V>;
    else if constexpr (first == 0x0A) return &ImmediateLogicT<AluOp::kEor, F, V>;
    else return &Line0ArithmeticT<AluOp::kCmp, F, V>;
  } else if constexpr (first < 0x20) {
    return &MoveT<1, F, V>;
  } else if constexpr (first < 0x30) {
    return &MoveT<4, F, V>;
  } else if constexpr (first < 0x40) {
    return &MoveT<2, F, V>;
  } else if constexpr (first < 0x50) {
    if constexpr ((first & 1) || first == 0x40) return &LeaT<F, V>;
    else if constexpr (first == 0x42) return &Line42ClrT<F, V>;
    else if constexpr (first == 0x44) return &Line44T<F, V>;
    else if constexpr (first == 0x46) return &Line46NotT<F, V>;
    else if constexpr (first == 0x48) return &Line48T<F, V>;
    else if constexpr (first == 0x4A) return &Line4AT<F, V>;
    else if constexpr (first == 0x4C) return &Line4CMovemT<F, V>;
    else return &Line4ET<F, V>;
  } else if constexpr (first < 0x60) {
    return &Line5T<F, V>;
  } else if constexpr (first < 0x70) {
    if constexpr (first < 0x62) return &BraBsrT<F, V>;
    else return &BccT<F, V>;
  } else if constexpr (first < 0x80) {
    return &MoveqT<F, V>;
  } else if constexpr (first < 0x90) {
    return &Line8OrT<F, V>;
  } else if constexpr (first < 0xA0) {
    return &AddSubLineT<AluOp::kSub, F, V>;
  } else if constexpr (first < 0xB0) {
    if constexpr (first == 0xA2 || first == 0xA3) return &ExtRtsT<F, V>;
    else if constexpr (first == 0xA4 || first == 0xA5) return &BsrT<F, V>;
    else if constexpr (first == 0xA6 || first == 0xA7) return &TstT<F, V>;
    else if constexpr (first == 0xA8 || first == 0xA9) return &MovemToMemoryT<F, V>;
    else if constexpr (first == 0xAA || first == 0xAB) return &MovemToRegistersT<F, V>;
    else return &HostServiceDispatchT<F, V>;
  } else if constexpr (first < 0xC0) {
    return &LineBCmpEorT<F, V>;
  } else if constexpr (first < 0xD0) {
    return &LineCAndExgT<F, V>;
  } else if constexpr (first < 0xE0) {
    return &AddSubLineT<AluOp::kAdd, F, V>;
  } else if constexpr (first < 0xF0) {
    if constexpr (first < 0xE8) return &LineEWithMemoryT<F, V>;
    else return &LineELongT<F, V>;
  } else {
    return &LineFCallT<F, V>;
  }
}

// A predecoded handler: the opcode, and the PC, CCR and chain count carried
// from the instruction before.
using ChainedHandlerFn = void (*)(Vm& vm, std::uint16_t opcode, std::uint16_t pc, std::uint8_t ccr,
                                  std::uint32_t chain);

inline ChainedHandlerFn PredecodedHandlerFor(std::uint16_t op);

// A predecoded handler runs its instruction and then, while `chain` lasts,
// fetches and runs the next one itself, passing the PC, the CCR and the count
// on in registers. Dispatching from the end of every handler, rather than
// from one place in the cycle, also gives each handler's successor a branch
// of its own to be predicted by. The chain is short, so the stack stays
// bounded even where the call is not turned into a jump.
template <FixedBits F>
void ChainedHandler(Vm& vm, std::uint16_t raw, std::uint16_t pc, std::uint8_t ccr, std::uint32_t chain) {
  FastVm fast(vm, pc, ccr, chain);
  constexpr BodyFor<FastVm> kBody = PredecodedHandler<F, FastVm>();
  kBody(fast, raw);
  if (fast.chain == 0) {
    fast.Sync();
    return;
  }
  const std::uint16_t next = fast.FetchWord();
  return PredecodedHandlerFor(next)(vm, next, fast.pc, fast.ccr, fast.chain - 1);
}

inline constexpr std::uint32_t kChainLength = 256;

// Every opcode word's handler, in one table built at compile time.
using PredecodedTable = std::array<ChainedHandlerFn, 0x10000>;

template <std::size_t... I>
consteval PredecodedTable BuildPredecodedTable(std::index_sequence<I...>) {
  return {{&ChainedHandler<FixedBitsFor(static_cast<std::uint16_t>(I))>...}};
}

consteval PredecodedTable BuildPredecodedTable() {
  return BuildPredecodedTable(std::make_index_sequence<0x10000>{});
}

extern const PredecodedTable kPredecodedTable;

inline ChainedHandlerFn PredecodedHandlerFor(std::uint16_t op) { return kPredecodedTable[op]; }

}  // namespace vexal::cpu
