// AND, OR, EOR and NOT with their immediate and to-CCR forms, and the 68000
// encodings of lines 8, 0xB and 0xC that run as them or as EXG. Every logic
// form replaces the CCR by NZ, so most cases start from a CCR with every bit
// set.
#include <gtest/gtest.h>

#include "arithmetic_logic_case.h"

namespace vexal::test {
namespace {

class LogicTest : public ::testing::Test {
 protected:
  TestProgram program_{"logic"};

  void Expect(std::initializer_list<InstructionCase> cases) {
    for (const InstructionCase& c : cases) ExpectCase(program_, c);
  }
};

TEST_F(LogicTest, OperationsReplaceTheCcrWithNz) {
  Expect({
      {"andi_w_register", {D(0, 0x1234ABCD)}, 0xFF, {D(0, 0x123400CD)}, 0x00},
      {"ori_b_register", {D(0, 0x55555501)}, 0x17, {D(0, 0x55555581)}, 0x08},
      // Both immediate words come before the displacement word.
      {"eori_l_displacement", {A(0, 0x3000), Long(0x3006, 0xFFFF1234)}, 0xFF,
       {Long(0x3006, 0x00001234)}, 0x00},
      {"andi_b_postincrement", {A(0, 0x3000), Byte(0x3000, 0xF0)}, 0xFF,
       {A(0, 0x3001), Byte(0x3000, 0x00)}, 0x04},
      {"or_b_from_memory", {A(0, 0x3000), Byte(0x3000, 0x01), D(0, 0xFFFFFF00)}, 0xFF,
       {D(0, 0xFFFFFF01)}, 0x00},
      {"or_w_to_memory", {A(0, 0x3000), Word(0x3000, 0x0001), D(0, 0x00008000)}, 0x00,
       {Word(0x3000, 0x8001)}, 0x08},
      {"and_l_register", {D(0, 0xF0F0F0F0), D(1, 0x0F0F0F0F)}, 0xFF, {D(0, 0x00000000)}, 0x04},
      {"and_w_predecrement", {A(0, 0x3002), Word(0x3000, 0xFFFF), D(0, 0x00008001)}, 0xFF,
       {A(0, 0x3000), Word(0x3000, 0x8001)}, 0x08},
      {"eor_b_register", {D(0, 0x123456FF), D(1, 0x000000FF)}, 0xFF, {D(0, 0x12345600)}, 0x04},
      // The word at 0xFFFF ends in D0's top byte.
      {"eor_w_to_memory", {A(0, 0xFFFF), D(0, 0x3400FF00), Byte(0xFFFF, 0x12)}, 0xFF,
       {Byte(0xFFFF, 0xED)}, 0x08},
      {"not_b_register", {D(0, 0x123456FF)}, 0xFF, {D(0, 0x12345600)}, 0x04},
      {"not_b_register", {D(0, 0x12345600)}, 0x00, {D(0, 0x123456FF)}, 0x08},
      {"not_l_displacement", {A(0, 0x3000), Long(0x3002, 0x80FF00FF)}, 0xFF,
       {Long(0x3002, 0x7F00FF00)}, 0x00},
  });
}

// The to-CCR forms combine the low byte of their word into all eight bits.
TEST_F(LogicTest, ToCcrFormsCombineIntoTheWholeByte) {
  Expect({
      {"ori_to_ccr", {}, 0x00, {}, 0x10},
      {"ori_to_ccr", {}, 0x0F, {}, 0x1F},
      {"ori_to_ccr_upper_bits", {}, 0x00, {}, 0xE0},
      {"andi_to_ccr", {}, 0xFF, {}, 0x00},
      {"andi_to_ccr_word", {}, 0xFF, {}, 0x0F},
      {"eori_to_ccr", {}, 0x04, {}, 0x00},
      {"eori_to_ccr", {}, 0x1B, {}, 0x1F},
      {"eori_to_ccr_all", {}, 0x15, {}, 0xEA},
  });
}

// The 68000's status-register forms have an immediate destination: they
// rewrite the program word after their immediate and step over it.
TEST_F(LogicTest, StatusRegisterFormsWorkOnTheFollowingProgramWord) {
  Expect({
      {"ori_to_status_register", {}, 0xFF, {CaseWord(4, 0x1335)}, 0x00},
      {"andi_to_status_register", {}, 0xFF, {CaseWord(4, 0x0000)}, 0x04},
      {"eori_to_status_register", {}, 0x00, {CaseWord(4, 0x8101)}, 0x08},
  });
}

// Size field 3 gives S = 6; an immediate then takes the two words after the
// opcode and the word after them.
TEST_F(LogicTest, SizeField3WorksOnSixBytes) {
  Expect({
      // 0x80000000A0ED, the last word being the quit, into D0.w and D1.
      {"ori_size_3", {D(0, 0x22220000), D(1, 0x00000000)}, 0xFF,
       {D(0, 0x22228000), D(1, 0x0000A0ED)}, 0x08},
      // The absolute word 0x3000 is both the address and the immediate's last word.
      {"andi_size_3", {Raw(0x3000, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66})}, 0xFF,
       {Raw(0x3000, {0x11, 0x22, 0x03, 0x44, 0x10, 0x00})}, 0x00},
      // Six bytes ending at D0.b start at 0xFFFE.
      {"eori_size_3", {Word(0xFFFE, 0x0000), D(0, 0x00001234)}, 0x00,
       {Word(0xFFFE, 0x8000), D(0, 0x0000B2D9)}, 0x08},
      {"not_size_3", {D(0, 0x11110F0F), D(1, 0xFFFFFFFF)}, 0xFF,
       {D(0, 0x1111F0F0), D(1, 0x00000000)}, 0x08},
  });
}

// Divides and multiplies run as OR and AND on six bytes, a MULS from a
// register as EXG; the decimal, CMPM and extended encodings run as the form
// their bits select.
TEST_F(LogicTest, Line8BAndCEncodingsRunAsLogicOrExchange) {
  Expect({
      // DIVU: OR six bytes at (A0)+ into D0.w and D1; A0 steps by 6.
      {"divu_postincrement",
       {A(0, 0x3000), Raw(0x3000, {1, 2, 3, 4, 5, 6}), D(0, 0xAAAA0000), D(1, 0)}, 0xFF,
       {A(0, 0x3006), D(0, 0xAAAA0102), D(1, 0x03040506)}, 0x00},
      // DIVS: OR D0.w and D1 into the six bytes at (A0).
      {"divs_memory",
       {A(0, 0x3000), Raw(0x3000, {0, 0, 0, 0, 0, 0}), D(0, 0xAAAA8001), D(1, 0x02030405)}, 0x00,
       {Raw(0x3000, {0x80, 0x01, 0x02, 0x03, 0x04, 0x05})}, 0x08},
      // MULS: AND D0.w and D1 into the six bytes at (A0).
      {"muls_memory",
       {A(0, 0x3000), Raw(0x3000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), D(0, 0xAAAA0000),
        D(1, 0x0000FFFF)},
       0xFF, {Raw(0x3000, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF})}, 0x00},
      {"muls_register", {D(1, 0x11111111), D(2, 0x22222222)}, 0xFF,
       {D(1, 0x22222222), D(2, 0x11111111)}, 0xFF},
      {"muls_address_register", {A(1, 0x11111111), D(2, 0x22222222)}, 0x00,
       {A(1, 0x22222222), D(2, 0x11111111)}, 0x00},
      {"abcd_registers", {D(1, 0x11111111), D(2, 0x22222222)}, 0x15,
       {D(1, 0x22222222), D(2, 0x11111111)}, 0x15},
      {"abcd_predecrement", {A(1, 0x11111111), A(2, 0x22222222)}, 0x15,
       {A(1, 0x22222222), A(2, 0x11111111)}, 0x15},
      // SBCD: OR.B D2 into D1.b, or into A1's low byte without moving it.
      {"sbcd_registers", {D(1, 0x111111F0), D(2, 0x2222220F)}, 0x10, {D(1, 0x111111FF)}, 0x08},
      {"sbcd_predecrement", {A(1, 0x00003000), D(2, 0x00000001)}, 0x10, {A(1, 0x00003001)}, 0x00},
      // CMPM: EOR D0 into A1's low bytes; neither address register moves.
      {"cmpm_b", {A(1, 0x00003055), D(0, 0x00000055)}, 0xFF, {A(1, 0x00003000)}, 0x04},
      {"cmpm_l", {A(1, 0x80003000), D(0, 0x00000001)}, 0xFF, {A(1, 0x80003001)}, 0x08},
  });
}

// A source lying 1..S-1 bytes above its destination reads bytes the
// operation has already written.
TEST_F(LogicTest, OverlappingOperandsRunTheByteChainLiterally) {
  Expect({
      // Destination D0.b and D1's upper three bytes, source D1.
      {"or_l_to_memory", {A(0, 0x0003), D(0, 0xA0A0A000), D(1, 0x10000001)}, 0xFF,
       {D(0, 0xA0A0A011), D(1, 0x11010101)}, 0x00},
      // MULU D1,D0: AND six bytes ending at D1.b into six ending at D0.b
      // (from 0xFFFE); the top two destination bytes read D0's new low word.
      {"mulu_register", {Word(0xFFFE, 0xFFFF), D(0, 0x3C0FF0FF), D(1, 0xFFFF0F0F)}, 0xFF,
       {Word(0xFFFE, 0x000F), D(0, 0x3C0F000F)}, 0x00},
  });
}

TEST_F(LogicTest, AddressingModesThatDoNotExistAbort) {
  ExpectAbort(program_, "abort_ori");
  ExpectAbort(program_, "abort_eor");
  ExpectAbort(program_, "abort_not");
}

}  // namespace
}  // namespace vexal::test
