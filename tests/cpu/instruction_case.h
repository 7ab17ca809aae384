// Table-driven runs of assembled instruction programs. A case names the label
// to start at, the bytes to set first, and the bytes, CCR and stopping place
// it must end with. Every byte of VmMemory that the case does not list must
// end as it began, so a stray write (to a register's other bytes, to the
// stack, past an operand) fails the case as surely as a wrong result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_program.h"

// Kept in a namespace of its own: the arithmetic and logic tests have a
// harness with the same names.
namespace vexal::test::cases {

// A 32-bit value, or the address of a program label plus an offset.
struct Value {
  constexpr Value(std::uint32_t number) : number(number) {}
  constexpr Value(std::string_view label, std::uint32_t offset) : number(offset), label(label) {}
  std::uint32_t number = 0;
  std::string_view label;
};

// The address of `label`, plus `offset`: return addresses, jump targets.
constexpr Value Sym(std::string_view label, std::uint32_t offset = 0) {
  return Value(label, offset);
}

// Big-endian bytes at a virtual address; a register is the long at 4r.
struct Bytes {
  std::uint16_t address;
  unsigned size;  // 1, 2 or 4
  Value value;
};

constexpr Bytes Byte(std::uint16_t address, Value value) { return {address, 1, value}; }
constexpr Bytes Word(std::uint16_t address, Value value) { return {address, 2, value}; }
constexpr Bytes Long(std::uint16_t address, Value value) { return {address, 4, value}; }
constexpr Bytes D(unsigned n, Value value) {
  return Long(static_cast<std::uint16_t>(4 * n), value);
}
constexpr Bytes A(unsigned n, Value value) { return D(n + 8, value); }

struct InstructionCase {
  std::string_view label{};
  std::vector<Bytes> before{};
  std::vector<Bytes> after{};  // every other byte must keep its value
  std::uint8_t ccr_before = 0;
  std::optional<std::uint8_t> ccr_after{};  // unset: the CCR must keep ccr_before
  // For a run that ends by the quit service, where that quit lies (unset:
  // the label "<label>_end"); for a run stopped by its limit, where the PC
  // is. Not checked for the addressing-mode abort.
  std::optional<Value> ends_at{};
  Stop stop = Stop::kQuit;
  std::uint64_t instructions = 0;  // opcodes fetched, the quit included; 0: not checked
  std::uint64_t limit = 10'000;
  Value line_f_routine = 0;
};

// Runs every case from a freshly loaded program and reports each mismatch
// with the case's label.
void RunCases(const TestProgram& program, const std::vector<InstructionCase>& cases);

}  // namespace vexal::test::cases
