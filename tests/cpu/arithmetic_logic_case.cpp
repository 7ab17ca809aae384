/*
 * Checks one instruction at a time by comparing the whole memory of the machine with a predicted
 * copy. The small builders turn registers, values and program words into byte lists, which is
 * enough because the registers are themselves memory. ExpectCase applies the `before` lists,
 * copies the memory, applies the `after` lists to the copy, then runs and compares byte by byte.
 * The copy must be taken before the run, or stray writes would be part of the prediction.
 */
#include "arithmetic_logic_case.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "cpu/vm.h"

namespace vexal::test {
namespace {

// Shifts the highest byte out first, so 0x1234 with size 2 gives 0x12, 0x34.
Bytes FromValue(std::uint16_t address, std::uint32_t value, unsigned size) {
  Bytes bytes{address, {}, false};
  for (unsigned k = size; k-- > 0;) bytes.values.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
  return bytes;
}

// The address is 16 bits wide, so a list that starts at 0xFFFF continues at 0x0000. Later lists
// overwrite earlier ones where they overlap.
void Apply(std::array<std::uint8_t, cpu::kMemorySize>& memory, const Bytes& bytes,
           std::uint16_t label) {
  auto address = static_cast<std::uint16_t>(bytes.address + (bytes.in_case ? label : 0));
  for (std::uint8_t value : bytes.values) memory[address++] = value;
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// "D1 byte 2 (0x0006)" for the register file, the bare address elsewhere.
std::string Where(unsigned address) {
  // Sixteen registers of four bytes fill the first 64 addresses. Address 0x0022 is 34: 34 / 4 = 8
  // is A0, and 34 % 4 = 2 is its byte 2, counted from the most significant.
  if (address >= 64) return Hex(address, 4);
  const unsigned r = address / 4;
  char text[32];
  std::snprintf(text, sizeof text, "%c%u byte %u (0x%04X)", r < cpu::kA0 ? 'D' : 'A', r % 8,
                address % 4, address);
  return text;
}

// The address of the first label above `address`: where a case ends.
std::uint16_t NextLabel(const TestProgram& program, std::uint16_t address) {
  // With no label above, this stays at kMemorySize and the cast gives 0, so the last case needs a
  // label after it. A label inside a case would be taken for its end.
  unsigned next = cpu::kMemorySize;
  for (const auto& [name, value] : program.symbols()) {
    if (value > address && value < next) next = value;
  }
  return static_cast<std::uint16_t>(next);
}

}  // namespace

Bytes D(unsigned n, std::uint32_t value) { return FromValue(static_cast<std::uint16_t>(4 * n), value, 4); }
Bytes A(unsigned n, std::uint32_t value) {
  return FromValue(static_cast<std::uint16_t>(4 * (n + cpu::kA0)), value, 4);
}
Bytes Byte(std::uint16_t address, std::uint8_t value) { return FromValue(address, value, 1); }
Bytes Word(std::uint16_t address, std::uint16_t value) { return FromValue(address, value, 2); }
Bytes Long(std::uint16_t address, std::uint32_t value) { return FromValue(address, value, 4); }
Bytes Raw(std::uint16_t address, std::initializer_list<std::uint8_t> values) {
  return Bytes{address, values, false};
}
// The offset stays relative here; Apply adds the label's address once ExpectCase has looked it up.
Bytes CaseWord(std::uint16_t offset, std::uint16_t value) {
  Bytes bytes = FromValue(offset, value, 2);
  bytes.in_case = true;
  return bytes;
}

void ExpectCase(const TestProgram& program, const InstructionCase& c) {
  SCOPED_TRACE(std::string("case ") + std::string(c.label));
  auto vm = std::make_unique<cpu::Vm>();
  const std::uint16_t label = program.Symbol(c.label);
  LoadImage(*vm, program.image());
  // The pattern goes in before the case's own bytes, so that a case can override any register.
  for (unsigned r = 0; r < 16; ++r) vm->SetReg(r, (0xA0 + r) * 0x01010101u);
  for (const Bytes& bytes : c.before) Apply(vm->memory, bytes, label);
  auto expected = std::make_unique<std::array<std::uint8_t, cpu::kMemorySize>>(vm->memory);
  for (const Bytes& bytes : c.after) Apply(*expected, bytes, label);
  vm->ccr = c.ccr_before;
  vm->pc = label;

  const RunResult result = RunVm(*vm, 100);
  ASSERT_EQ(result.stop, Stop::kQuit) << StopName(result.stop);
  // Compared as text so that a failure prints hexadecimal.
  EXPECT_EQ(Hex(vm->pc, 4), Hex(NextLabel(program, label), 4))
      << "the run did not end at the case's own quit";
  EXPECT_EQ(Hex(vm->ccr, 2), Hex(c.ccr_after, 2)) << "CCR";

  int reported = 0;
  for (unsigned address = 0; address < cpu::kMemorySize; ++address) {
    if (vm->memory[address] == (*expected)[address]) continue;
    // Eight differing bytes are reported in detail; the ninth ends the scan, so a runaway write
    // does not flood the log.
    if (++reported > 8) {
      ADD_FAILURE() << "more bytes differ";
      break;
    }
    ADD_FAILURE() << Where(address) << " is " << Hex(vm->memory[address], 2) << ", want "
                  << Hex((*expected)[address], 2);
  }
}

void ExpectAbort(const TestProgram& program, std::string_view label) {
  auto vm = std::make_unique<cpu::Vm>();
  const RunResult result = RunFrom(*vm, program, label, 100);
  EXPECT_EQ(result.stop, Stop::kAbort) << label << ": " << StopName(result.stop);
  EXPECT_EQ(result.instructions, 1u) << label;
}

}  // namespace vexal::test
