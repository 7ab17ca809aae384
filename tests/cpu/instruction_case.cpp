/*
 * Runs each table case on a machine of its own and compares the outcome with a second machine.
 * RunCase loads the program, applies the starting bytes, copies the machine and lays the expected
 * bytes over the copy before it runs the original. Labels are resolved against the same program
 * whose image is loaded, and mismatches become GoogleTest failures under a trace that names the
 * case.
 */
#include "cpu/instruction_case.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace vexal::test::cases {
namespace {

// The sum is taken modulo 2^32, so an offset written as 2 - 4 arrives as 0xFFFFFFFE and means two
// bytes below the label.
std::uint32_t Resolve(const TestProgram& program, const Value& value) {
  if (value.label.empty()) return value.number;
  return program.Symbol(value.label) + value.number;
}

void Put(const TestProgram& program, cpu::Vm& vm, const Bytes& bytes) {
  const std::uint32_t value = Resolve(program, bytes.value);
  for (unsigned k = 0; k < bytes.size; ++k) {
    // Wraps at 16 bits: a long at 0xFFFE puts its last two bytes at 0x0000 and 0x0001, the upper
    // word of D0.
    const auto address = static_cast<std::uint16_t>(bytes.address + k);
    vm.memory[address] = static_cast<std::uint8_t>(value >> (8 * (bytes.size - 1 - k)));
  }
}

std::string Where(std::uint16_t address) {
  char text[40];
  if (address < 0x40) {
    const unsigned r = address / 4;
    // Address 0x05 is the second byte of D1: r is 1 and low_bit is 16, so it prints as bits 23-16.
    const unsigned low_bit = 8 * (3 - address % 4);
    std::snprintf(text, sizeof text, "0x%04X (%c%u bits %u-%u)", address, r < 8 ? 'D' : 'A', r % 8,
                  low_bit + 7, low_bit);
  } else {
    std::snprintf(text, sizeof text, "0x%04X", address);
  }
  return text;
}

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

void RunCase(const TestProgram& program, const InstructionCase& test_case) {
  auto vm = std::make_unique<cpu::Vm>();
  LoadImage(*vm, program.image());
  for (const Bytes& bytes : test_case.before) Put(program, *vm, bytes);
  vm->ccr = test_case.ccr_before;
  vm->line_f_routine = static_cast<std::uint16_t>(Resolve(program, test_case.line_f_routine));
  vm->pc = program.Symbol(test_case.label);

  auto expected = std::make_unique<cpu::Vm>(*vm);
  for (const Bytes& bytes : test_case.after) Put(program, *expected, bytes);

  const RunResult result = RunVm(*vm, test_case.limit);
  // A wrong stop ends this case here, since the PC and memory checks below assume the expected
  // one; RunCases still goes on to the next case.
  ASSERT_EQ(StopName(result.stop), StopName(test_case.stop));
  if (test_case.instructions != 0) {
    EXPECT_EQ(result.instructions, test_case.instructions) << "opcodes fetched";
  }
  if (test_case.stop != Stop::kAbort) {
    const std::string end_label = std::string(test_case.label) + "_end";
    const std::uint32_t end = test_case.ends_at ? Resolve(program, *test_case.ends_at)
                                                : program.Symbol(end_label);
    // A quit leaves the PC after its two-byte opcode, while the expected label names the opcode
    // itself.
    const unsigned past_quit = test_case.stop == Stop::kQuit ? 2 : 0;
    EXPECT_EQ(Hex(vm->pc), Hex(static_cast<std::uint16_t>(end + past_quit))) << "final PC";
  }
  EXPECT_EQ(Hex(vm->ccr), Hex(test_case.ccr_after.value_or(test_case.ccr_before))) << "CCR";
  EXPECT_EQ(vm->line_f_routine, expected->line_f_routine) << "LineFRoutine";

  if (vm->memory == expected->memory) return;
  unsigned reported = 0;
  for (std::uint32_t address = 0; address < cpu::kMemorySize; ++address) {
    if (vm->memory[address] == expected->memory[address]) continue;
    if (++reported > 8) {
      ADD_FAILURE() << "and more bytes differ";
      break;
    }
    ADD_FAILURE() << "byte at " << Where(static_cast<std::uint16_t>(address)) << " is "
                  << Hex(vm->memory[address]) << ", expected " << Hex(expected->memory[address]);
  }
}

}  // namespace

void RunCases(const TestProgram& program, const std::vector<InstructionCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ", " + std::string(cases[i].label));
    RunCase(program, cases[i]);
  }
}

}  // namespace vexal::test::cases
