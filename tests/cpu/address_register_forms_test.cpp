// MOVEA, ADDA and SUBA work on their operands in place, like every other
// two-operand instruction: each source byte is read just before the register
// byte of the same rank is written, from the low byte up, so a source that
// overlaps the register at an offset reads bytes already written. A word
// source's sign comes from its high byte as read then. None of them writes
// the CCR.
#include <gtest/gtest.h>

#include "cpu/instruction_case.h"

namespace vexal::test::cases {
namespace {

class AddressRegisterFormsTest : public ::testing::Test {
 protected:
  TestProgram program_{"address_register_forms"};
};

TEST_F(AddressRegisterFormsTest, WordSourceSignComesFromTheHighByteAsRead) {
  RunCases(program_, {
      // A1's top byte 0x80 goes into A0's low byte, which is the source's
      // high byte: the word read is 0x8080, negative.
      {.label = "movea_word_overlapping",
       .before = {A(0, 0x00000000), A(1, 0x80000000)},
       .after = {A(0, 0xFFFF8080)},
       .ccr_before = 0x1F},
      {.label = "adda_word_overlapping",
       .before = {A(0, 0x00000010), A(1, 0x7F000000)},
       .after = {A(0, 0xFFFF8F8F)},
       .ccr_before = 0x15},
      // 0x01 - 0x7F = 0x82 borrows; 0x00 - 0x82 - 1 = 0x7D borrows; the fill
      // 0xFF from 0x82 and the borrow give 0x00 twice.
      {.label = "suba_word_overlapping",
       .before = {A(0, 0x00000001), A(1, 0x7F000000)},
       .after = {A(0, 0x00007D82)}},
      // The sign is that of 0x80 as read, before the sum 0x00 (carry out)
      // is written over it: 0x00008001 + 0xFFFF8001.
      {.label = "adda_word_own_low_word",
       .before = {A(0, 0x00008001)},
       .after = {A(0, 0x00000002)}},
      {.label = "movea_word_predecrement",
       .before = {A(0, 0x00000025), A(1, 0xF0000000)},
       .after = {A(0, 0xFFFFF0F0)}},
  });
}

TEST_F(AddressRegisterFormsTest, LongSourceIsReadByteByByteWithTheCarryChain) {
  RunCases(program_, {
      // Source 0x22..0x25: A0's low word, then the first two bytes written.
      {.label = "movea_long_overlapping",
       .before = {A(0, 0x11223344), A(1, 0x55667788)},
       .after = {A(0, 0x55665566)},
       .ccr_before = 0x0A},
      // 0x80 + 0xFF carries into 0x03 + 0x90; then 0x02 + 0x7F, 0x01 + 0x94.
      {.label = "adda_long_overlapping",
       .before = {A(0, 0x01020380), A(1, 0x90FFFFFF)},
       .after = {A(0, 0x9581947F)},
       .ccr_before = 0x1F},
      // Source 0x21..0x24, one byte above A0: every byte after the first is
      // the one just written, and the borrow runs through all four.
      {.label = "suba_long_overlapping",
       .before = {A(0, 0x00000100), A(1, 0x01FFFFFF)},
       .after = {A(0, 0x01FE01FF)}},
  });
}

TEST_F(AddressRegisterFormsTest, ByteMoveaCopiesTheFourBytesEndingAtTheSource) {
  RunCases(program_, {
      {.label = "movea_byte_overlapping",
       .before = {A(2, 0x051BB125), A(3, 0xC3D40000)},
       .after = {A(2, 0xC3D4C3D4)},
       .ccr_before = 0x1F},
  });
}

// The program runs from 0x20, where it copied an instruction whose immediate
// 0x12345678 is A0's low word and A1's upper word: A0 = opcode:0x1234,
// A1 = 0x5678:quit. The copies leave the CCR clear.
TEST_F(AddressRegisterFormsTest, ImmediateInTheRegisterFileIsReadInPlace) {
  const Value quit = 0x0026;
  RunCases(program_, {
      {.label = "movea_long_immediate_in_registers",
       .after = {A(0, 0x56785678), A(1, 0x5678A0ED)},
       .ends_at = quit,
       .instructions = 5},
      // 0xD1FC1234 plus the source read in place: 0x34 + 0x78, 0x12 + 0x56,
      // then 0xFC + 0xAC (just written) carries into 0xD1 + 0x68.
      {.label = "adda_long_immediate_in_registers",
       .after = {A(0, 0x3AA868AC), A(1, 0x5678A0ED)},
       .ends_at = quit,
       .instructions = 5},
      {.label = "suba_long_immediate_in_registers",
       .after = {A(0, 0xD63FBBBC), A(1, 0x5678A0ED)},
       .ends_at = quit,
       .instructions = 5},
  });
}

}  // namespace
}  // namespace vexal::test::cases
