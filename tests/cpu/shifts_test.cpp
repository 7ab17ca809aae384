// Shifts and rotates. X is never read or written: ROXL shifts like LSL and
// ROXR rotates like ROR in the register form, while the memory-form ROXL and
// ROXR rotate. The CCR becomes NZC, except that a register count of 0 only
// clears C.
#include <gtest/gtest.h>

#include "arithmetic_logic_case.h"

namespace vexal::test {
namespace {

class ShiftsTest : public ::testing::Test {
 protected:
  TestProgram program_{"shifts"};

  void Expect(std::initializer_list<InstructionCase> cases) {
    for (const InstructionCase& c : cases) ExpectCase(program_, c);
  }
};

TEST_F(ShiftsTest, ImmediateCountsShiftTheLowBytesOnly) {
  Expect({
      {"asl_b_immediate", {D(0, 0x12345640)}, 0xFF, {D(0, 0x12345680)}, 0x08},  // no V
      {"lsl_b_immediate", {D(0, 0x12345680)}, 0xFF, {D(0, 0x12345600)}, 0x05},
      {"asr_w_immediate", {D(0, 0x12348001)}, 0xFF, {D(0, 0x1234C000)}, 0x09},
      {"rol_b_immediate", {D(0, 0x12345680)}, 0xFF, {D(0, 0x12345601)}, 0x01},
      {"ror_b_immediate", {D(0, 0x12345601)}, 0x00, {D(0, 0x12345680)}, 0x09},
      {"ror_b_immediate", {D(0, 0x12345600)}, 0xFF, {}, 0x04},
      {"ror_w_immediate", {D(0, 0x12340001)}, 0x00, {D(0, 0x12348000)}, 0x09},
      {"rol_w_four", {D(0, 0xFFFF1234)}, 0x00, {D(0, 0xFFFF2341)}, 0x01},
      // Count field 0 is 8.
      {"lsl_l_eight", {D(0, 0x81345678)}, 0xFF, {D(0, 0x34567800)}, 0x01},
      // Size field 3 in first bytes 0xE8..0xEF shifts a long.
      {"asr_l_size_3", {D(0, 0x80000010)}, 0xFF, {D(0, 0xF8000001)}, 0x08},
      {"lsl_l_size_3", {D(1, 0x03000001)}, 0x00, {D(1, 0x80000080)}, 0x09},
  });
}

TEST_F(ShiftsTest, RegisterRotatesThroughXIgnoreIt) {
  Expect({
      {"roxl_w_immediate", {D(0, 0x55558000)}, 0x10, {D(0, 0x55550000)}, 0x05},
      {"roxr_w_immediate", {D(0, 0x55550001)}, 0x00, {D(0, 0x55558000)}, 0x09},
      // ROXL by 2 is LSL (ROL would give 0x07); ROXR by 2 is ROR (LSR would
      // give 0x00).
      {"roxl_b_two", {D(0, 0x555555C1)}, 0x10, {D(0, 0x55555504)}, 0x01},
      {"roxr_b_two", {D(0, 0x55555502)}, 0x00, {D(0, 0x55555580)}, 0x09},
      {"roxl_l_count", {D(0, 0xFFFFFFFF), D(1, 40)}, 0x10, {D(0, 0x00000000)}, 0x04},
      {"roxr_w_count", {D(0, 0xAAAA1234), D(1, 20)}, 0x10, {D(0, 0xAAAA4123)}, 0x00},
  });
}

// The count is the register's low byte modulo 64; the last bit out is C, and
// past the width it is a bit that came in.
TEST_F(ShiftsTest, RegisterCountsTakeTheLowByteModulo64) {
  Expect({
      {"lsl_l_count", {D(0, 0x12345678), D(1, 0x00000040)}, 0xFF, {}, 0xFE},
      {"lsl_l_count", {D(0, 0x12345678), D(1, 0x00000000)}, 0x0F, {}, 0x0E},
      {"lsl_l_count", {D(0, 0x80000001), D(1, 0x00000041)}, 0xFF, {D(0, 0x00000002)}, 0x01},
      {"lsl_l_count", {D(0, 0xFFFFFFFF), D(1, 0xFFFFFFE1)}, 0xFF, {D(0, 0x00000000)}, 0x04},
      {"lsl_l_count", {D(0, 0x00000001), D(1, 32)}, 0x00, {D(0, 0x00000000)}, 0x05},
      {"lsr_l_count", {D(0, 0xFFFFFFFF), D(1, 40)}, 0xFF, {D(0, 0x00000000)}, 0x04},
      {"lsr_l_count", {D(0, 0x80000000), D(1, 32)}, 0x00, {D(0, 0x00000000)}, 0x05},
      {"asr_l_count", {D(0, 0x80000000), D(1, 40)}, 0x00, {D(0, 0xFFFFFFFF)}, 0x09},
      {"asr_l_count", {D(0, 0x7FFFFFFF), D(1, 40)}, 0xFF, {D(0, 0x00000000)}, 0x04},
      {"asr_l_count", {D(0, 0x80000000), D(1, 31)}, 0xFF, {D(0, 0xFFFFFFFF)}, 0x08},
      {"asl_w_count", {D(0, 0x12340001), D(1, 16)}, 0x00, {D(0, 0x12340000)}, 0x05},
      {"asl_w_count", {D(0, 0x12340001), D(1, 17)}, 0xFF, {D(0, 0x12340000)}, 0x04},
      {"ror_b_count", {D(0, 0x12345601), D(1, 9)}, 0x00, {D(0, 0x12345680)}, 0x09},
      {"ror_b_count", {D(0, 0x12345680), D(1, 8)}, 0x00, {}, 0x09},
      {"rol_l_count", {D(0, 0x12345678), D(1, 36)}, 0xFF, {D(0, 0x23456781)}, 0x01},
  });
}

// The memory form shifts a word by one; its operation comes from the first
// byte, the 68000's ROXR and ROXL there being ROR and ROL.
TEST_F(ShiftsTest, MemoryFormShiftsAWordByOne) {
  Expect({
      {"asr_memory", {A(0, 0x3000), Word(0x3000, 0x8001)}, 0xFF, {Word(0x3000, 0xC000)}, 0x09},
      {"asl_memory", {A(0, 0x3000), Word(0x3000, 0x4000)}, 0xFF, {Word(0x3000, 0x8000)}, 0x08},
      {"lsr_memory", {A(0, 0x3000), Word(0x3000, 0x8001)}, 0xFF, {Word(0x3000, 0x4000)}, 0x01},
      {"lsl_memory", {A(0, 0x3000), Word(0x3000, 0x8000)}, 0x00, {Word(0x3000, 0x0000)}, 0x05},
      {"roxr_memory", {A(0, 0x3000), Word(0x3000, 0x0001)}, 0x00, {Word(0x3000, 0x8000)}, 0x09},
      {"roxl_memory", {A(0, 0x3000), Word(0x3000, 0x8000)}, 0x10, {Word(0x3000, 0x0001)}, 0x01},
      {"ror_memory", {A(0, 0x3000), Word(0x3000, 0x0002)}, 0xFF, {Word(0x3000, 0x0001)}, 0x00},
      {"rol_memory", {A(0, 0x3000), Word(0x3000, 0xC000)}, 0x00, {Word(0x3000, 0x8001)}, 0x09},
      {"asl_memory_displacement", {A(0, 0x3000), Word(0x3002, 0x0101)}, 0xFF,
       {Word(0x3002, 0x0202)}, 0x00},
      // The word at 0xFFFF ends in D0's top byte.
      {"lsl_memory_postincrement", {A(0, 0xFFFF), D(0, 0x80A0A0A0), Byte(0xFFFF, 0x40)}, 0xFF,
       {A(0, 0x00010001), Byte(0xFFFF, 0x81), D(0, 0x00A0A0A0)}, 0x08},
      {"lsl_memory_data_register", {D(0, 0x12344001)}, 0xFF, {D(0, 0x12348002)}, 0x08},
  });
}

TEST_F(ShiftsTest, AddressingModeThatDoesNotExistAborts) {
  ExpectAbort(program_, "abort_memory_shift");
}

}  // namespace
}  // namespace vexal::test
