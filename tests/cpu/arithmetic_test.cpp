// ADD, ADDA, ADDI, ADDQ, SUB, SUBA, SUBI, SUBQ, CMP, CMPA, CMPI and NEG, run
// from assembled cases. The CCR is replaced by NZC with V and X always clear,
// so most cases start from a CCR with every bit set.
#include <gtest/gtest.h>

#include "arithmetic_logic_case.h"

namespace vexal::test {
namespace {

class ArithmeticTest : public ::testing::Test {
 protected:
  TestProgram program_{"arithmetic"};

  void Expect(std::initializer_list<InstructionCase> cases) {
    for (const InstructionCase& c : cases) ExpectCase(program_, c);
  }
};

TEST_F(ArithmeticTest, AddCarriesFromByteToByteAndStopsAtTheOperandSize) {
  Expect({
      {"add_b_register", {D(0, 0x123456FF), D(1, 0x00000001)}, 0xFF, {D(0, 0x12345600)}, 0x05},
      {"add_b_register", {D(0, 0x1234567F), D(1, 0x00000001)}, 0xFF, {D(0, 0x12345680)}, 0x08},
      {"add_w_register", {D(0, 0xAAAA7FFF), D(1, 0x00000001)}, 0xFF, {D(0, 0xAAAA8000)}, 0x08},
      {"add_w_register", {D(0, 0x5555FF00), D(1, 0x00000100)}, 0x00, {D(0, 0x55550000)}, 0x05},
      {"add_l_register", {D(0, 0x00FFFFFF), D(1, 0x00000001)}, 0xFF, {D(0, 0x01000000)}, 0x00},
      {"add_l_register", {D(0, 0xFFFFFFFF), D(1, 0x00000001)}, 0x00, {D(0, 0x00000000)}, 0x05},
      {"add_w_to_memory", {A(0, 0x3000), D(0, 1), Word(0x3000, 0x12FF)}, 0x1F,
       {Word(0x3000, 0x1300)}, 0x00},
      {"add_l_from_displacement", {A(0, 0x3000), Long(0x3004, 0x80000000), D(2, 0x80000001)}, 0xFF,
       {D(2, 0x00000001)}, 0x01},
      // A long at 0xFFFE ends in D0's upper word; the carry climbs out of the
      // register file to 0xFFFF.
      {"add_l_to_memory", {A(0, 0xFFFE), Word(0xFFFE, 0x0000), D(0, 0xFFFF1234), D(1, 0x00000001)},
       0xFF, {Word(0xFFFE, 0x0001), D(0, 0x00001234)}, 0x00},
  });
}

TEST_F(ArithmeticTest, ImmediateAndQuickForms) {
  Expect({
      {"addi_b_register", {D(0, 0xCCCCCCFF)}, 0xFF, {D(0, 0xCCCCCC00)}, 0x05},
      // Both immediate words come before the displacement word.
      {"addi_l_displacement", {A(0, 0x3000), Long(0x3002, 0x1234FFFF)}, 0xFF,
       {Long(0x3002, 0x1235FFFF)}, 0x00},
      {"addq_b_eight", {D(0, 0x123456F8)}, 0xFF, {D(0, 0x12345600)}, 0x05},
      {"addq_l_postincrement", {A(0, 0x3000), Long(0x3000, 0xFFFFFFFE)}, 0x00,
       {A(0, 0x3004), Long(0x3000, 0x00000001)}, 0x01},
      {"subi_w_register", {D(0, 0x44440000)}, 0x00, {D(0, 0x4444FFFF)}, 0x09},
      {"subq_w_register", {D(0, 0x77770000)}, 0x10, {D(0, 0x7777FFFF)}, 0x09},
      {"subq_b_predecrement", {A(0, 0x3001), Byte(0x3000, 0x08)}, 0xFF,
       {A(0, 0x3000), Byte(0x3000, 0x00)}, 0x04},
  });
}

TEST_F(ArithmeticTest, QuickFormsOnAddressRegistersUseAll32BitsAndKeepTheCcr) {
  Expect({
      {"addq_w_address", {A(0, 0x0000FFFF)}, 0xEA, {A(0, 0x00010000)}, 0xEA},
      {"addq_b_address", {A(0, 0x0000FFFF)}, 0x15, {A(0, 0x00010000)}, 0x15},
      {"subq_w_address", {A(0, 0x00010000)}, 0x04, {A(0, 0x0000FFFF)}, 0x04},
  });
}

TEST_F(ArithmeticTest, SubBorrowsFromByteToByteAndNeverSetsOverflow) {
  Expect({
      {"sub_b_register", {D(0, 0x12345600), D(1, 0x00000001)}, 0xFF, {D(0, 0x123456FF)}, 0x09},
      {"sub_w_register", {D(0, 0x00008000), D(1, 0x00000001)}, 0xFF, {D(0, 0x00007FFF)}, 0x00},
      {"sub_l_register", {D(0, 0x01000000), D(1, 0x00000001)}, 0xFF, {D(0, 0x00FFFFFF)}, 0x00},
      {"sub_l_register", {D(0, 0x00000000), D(1, 0x00000001)}, 0x00, {D(0, 0xFFFFFFFF)}, 0x09},
      {"sub_w_to_memory", {A(0, 0x3001), Word(0x3001, 0x1300), D(0, 0x00000001)}, 0xFF,
       {Word(0x3001, 0x12FF)}, 0x00},
  });
}

TEST_F(ArithmeticTest, AddressRegisterFormsWorkOn32BitsAndLeaveTheCcr) {
  Expect({
      {"adda_w_register", {A(0, 0x00010000), D(1, 0x0000FFFF)}, 0xFF, {A(0, 0x0000FFFF)}, 0xFF},
      {"adda_l_register", {A(0, 0x0000FFFF), D(1, 0x00010001)}, 0x00, {A(0, 0x00020000)}, 0x00},
      {"suba_w_register", {A(0, 0x00000000), D(1, 0x00000001)}, 0x1F, {A(0, 0xFFFFFFFF)}, 0x1F},
      {"suba_l_register", {A(0, 0x00010000), D(1, 0x00000001)}, 0x00, {A(0, 0x0000FFFF)}, 0x00},
  });
}

TEST_F(ArithmeticTest, ComparisonsSetNzcFromTheDifferenceAndWriteNothing) {
  Expect({
      {"cmp_w_register", {D(0, 0x12345678), D(1, 0x9ABC5678)}, 0x10, {}, 0x04},
      // 0x8000 - 1 overflows; with V never set the result reads as positive.
      {"cmp_w_register", {D(0, 0x00008000), D(1, 0x00000001)}, 0xFF, {}, 0x00},
      {"cmp_b_register", {D(0, 0x00000001), D(1, 0x00000002)}, 0x00, {}, 0x09},
      {"cmp_l_postincrement", {A(0, 0x3000), Long(0x3000, 0x00000001), D(0, 0)}, 0xFF,
       {A(0, 0x3004)}, 0x09},
      {"cmp_l_postincrement", {A(0, 0x3000), Long(0x3000, 0x0000FFFF), D(0, 0x00010000)}, 0xFF,
       {A(0, 0x3004)}, 0x00},
      {"cmpa_w_register", {A(0, 0xFFFFFFFF), D(1, 0x0000FFFF)}, 0x10, {}, 0x04},
      // The word source is extended to 0xFFFFFFFF before the 32-bit compare.
      {"cmpa_w_register", {A(0, 0x0000FFFF), D(1, 0x0000FFFF)}, 0x00, {}, 0x01},
      {"cmpa_l_register", {A(0, 0x00000000), D(1, 0x00000001)}, 0x10, {}, 0x09},
      // The immediate word comes before the displacement word.
      {"cmpi_b_displacement", {A(0, 0x3000), Byte(0x3004, 0x05)}, 0xFF, {}, 0x04},
      {"cmpi_b_displacement", {A(0, 0x3000), Byte(0x3004, 0x04)}, 0x00, {}, 0x09},
      {"cmpi_l_register", {D(0, 0x0000FFFF)}, 0x00, {}, 0x09},
  });
}

TEST_F(ArithmeticTest, NegSetsCarryForEveryNonZeroResult) {
  Expect({
      {"neg_b_register", {D(0, 0x55555500)}, 0x1B, {}, 0x04},
      {"neg_b_register", {D(0, 0x55555501)}, 0x00, {D(0, 0x555555FF)}, 0x09},
      {"neg_b_register", {D(0, 0x555555FF)}, 0x00, {D(0, 0x55555501)}, 0x01},
      {"neg_b_register", {D(0, 0x55555580)}, 0xFF, {}, 0x09},
      {"neg_l_register", {D(0, 0x00000100)}, 0x00, {D(0, 0xFFFFFF00)}, 0x09},
      {"neg_w_displacement", {A(0, 0x3000), Word(0x3002, 0x7FFF)}, 0x10, {Word(0x3002, 0x8001)}, 0x09},
  });
}

// Size field 3 is not diverted in the immediate forms: S = 6, and the six-byte
// immediate takes the two words after the opcode and the word after them.
TEST_F(ArithmeticTest, ImmediateFormsWithSizeField3WorkOnSixBytes) {
  Expect({
      // 0xFFFFFFFF0000 (D0.w, D1) + 0x00000001A0ED, the last word being the quit.
      {"addi_size_3", {D(0, 0x5555FFFF), D(1, 0xFFFF0000)}, 0xFF,
       {D(0, 0x55550000), D(1, 0x0000A0ED)}, 0x01},
      // Six bytes ending at D0.b start at 0xFFFE.
      {"subi_size_3", {Word(0xFFFE, 0x0000), D(0, 0x00000000)}, 0x00,
       {Word(0xFFFE, 0xFFFF), D(0, 0xFFFF5F13)}, 0x09},
      // The absolute word 0x3000 is both the address and the immediate's last word.
      {"cmpi_size_3", {Raw(0x3000, {0x00, 0x00, 0x00, 0x00, 0x30, 0x00})}, 0xFF, {}, 0x04},
      {"cmpi_size_3", {Raw(0x3000, {0x00, 0x00, 0x00, 0x00, 0x2F, 0xFF})}, 0x00, {}, 0x09},
  });
}

// ADDX and SUBX run as ADD and SUB Dn,<ea>: the register in bits 11-9 goes
// into the one in bits 2-0, X is not read, and the -(An) form works on the
// address register's low byte without moving it.
TEST_F(ArithmeticTest, ExtendedFormsRunAsAddAndSubIntoTheLowRegister) {
  Expect({
      {"addx_registers", {D(1, 0x11110001), D(2, 0x2222FFFF)}, 0x10, {D(1, 0x11110000)}, 0x05},
      {"addx_predecrement", {D(0, 0x00000005), A(1, 0x00003000)}, 0x10, {A(1, 0x00003005)}, 0x00},
      {"subx_registers", {D(1, 0x11111105), D(2, 0x22222206)}, 0x10, {D(1, 0x111111FF)}, 0x09},
  });
}

// A source lying 1..S-1 bytes above its destination reads bytes the
// operation has already written.
TEST_F(ArithmeticTest, OverlappingOperandsRunTheByteChainLiterally) {
  Expect({
      // Destination D0.b and D1's upper three bytes, source D1.
      {"add_l_to_memory", {A(0, 0x0003), D(0, 0xA0A0A0FF), D(1, 0x10F0F081)}, 0xFF,
       {D(0, 0xA0A0A072), D(1, 0x73627181)}, 0x01},
      // Destination D0.w, source D0.b and D1's top byte.
      {"sub_w_from_absolute", {D(0, 0xA0A01002), D(1, 0x05A1A1A1)}, 0xFF, {D(0, 0xA0A012FD)}, 0x01},
  });
}

TEST_F(ArithmeticTest, AddressingModesThatDoNotExistAbort) {
  ExpectAbort(program_, "abort_add");
  ExpectAbort(program_, "abort_adda");
  ExpectAbort(program_, "abort_cmpi");
}

}  // namespace
}  // namespace vexal::test
