// The data movement instructions and the decoding of line 4 that leads to
// them, as tables of assembled cases.
#include <gtest/gtest.h>

#include "cpu/instruction_case.h"

namespace vexal::test::cases {
namespace {

// GoogleTest builds a new fixture for each test, so program_ is constructed anew each time. The
// cases within one test share it, but each gets its own machine, so no case sees what an earlier
// one wrote.
class MovementTest : public ::testing::Test {
 protected:
  TestProgram program_{"movement"};
};

// The starting CCR is chosen so that flags have to change: 0x1B is the five flags without Z and
// must become 0x04, which shows Z being set and the other four cleared in one case. The zero case
// gives D1 no value and relies on it being 0 after loading.
TEST_F(MovementTest, MoveCopiesAndSetsOnlyNAndZ) {
  RunCases(program_, {
      // X set before: a move clears it with V and C.
      {.label = "move_byte",
       .before = {D(0, 0x11223344), D(1, 0xFFFFFF80)},
       .after = {D(0, 0x11223380)},
       .ccr_before = 0x1F,
       .ccr_after = 0x08},
      {.label = "move_word_to_odd_address",
       .before = {D(1, 0x0000BEEF), Long(0x2000, 0x55555555)},
       .after = {Word(0x2001, 0xBEEF)},
       .ccr_after = 0x08},
      {.label = "move_long",
       .before = {A(0, 0x3000), Long(0x3000, 0xFFFFFFFF)},
       .after = {Long(0x3000, 0)},
       .ccr_before = 0x1B,
       .ccr_after = 0x04},
      {.label = "move_long",
       .before = {A(0, 0x3000), D(1, 0x7FFFFFFF)},
       .after = {Long(0x3000, 0x7FFFFFFF)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
  });
}

// The direction shows when the operands overlap. Moving 0x2001..0x2004 down by one copies 0x55
// from 0x2004 to 0x2003 first, then reads that new 0x55 for 0x2002, and so on until the long is
// 0x55555555. Moving up by one reads each byte before it is overwritten, so 0x11223344 arrives
// whole at 0x2001.
TEST_F(MovementTest, MoveCopiesFromTheLeastSignificantByteUp) {
  RunCases(program_, {
      {.label = "move_long_down_one_byte",
       .before = {Long(0x2000, 0x11223344), Byte(0x2004, 0x55)},
       .after = {Long(0x2000, 0x55555555)},
       .ccr_after = 0x00},
      {.label = "move_long_up_one_byte",
       .before = {Long(0x2000, 0x11223344), Byte(0x2004, 0x55)},
       .after = {Long(0x2001, 0x11223344)},
       .ccr_after = 0x00},
  });
}

// The old register contents are picked to expose a partial write: 0xFFFE must extend to 0xFFFFFFFE
// over 0x12345678, and 0x7FFF must clear the upper word of an all-ones A1. No case sets ccr_after,
// so the differing starting flags have to survive.
TEST_F(MovementTest, MoveaFillsTheWholeRegisterAndLeavesTheFlags) {
  RunCases(program_, {
      {.label = "movea_word",
       .before = {D(1, 0x1234FFFE), A(0, 0x12345678)},
       .after = {A(0, 0xFFFFFFFE)},
       .ccr_before = 0x1F},
      {.label = "movea_long",
       .before = {D(1, 0x89ABCDEF)},
       .after = {A(2, 0x89ABCDEF)},
       .ccr_before = 0x0F},
      {.label = "movea_word_immediate",
       .before = {A(1, 0xFFFFFFFF)},
       .after = {A(1, 0x00007FFF)}},
      // A byte MOVEA takes the four bytes ending at the byte operand, and
      // (A0)+ steps by the byte size.
      {.label = "movea_byte",
       .before = {A(0, 0x2003), Long(0x2000, 0x11223344)},
       .after = {A(0, 0x2004), A(3, 0x11223344)},
       .ccr_before = 0x15},
  });
}

// 0x7F and 0x81 lie on either side of the sign bit: the first must clear the upper 24 bits of
// 0x80000000, the second must fill them with ones. The flags follow the extended long, so 0x81
// gives N.
TEST_F(MovementTest, MoveqSignExtendsTheSecondByte) {
  RunCases(program_, {
      {.label = "moveq_zero",
       .before = {D(3, 0xFFFFFFFF)},
       .after = {D(3, 0)},
       .ccr_before = 0x1F,
       .ccr_after = 0x04},
      {.label = "moveq_minus_one",
       .after = {D(3, 0xFFFFFFFF)},
       .ccr_before = 0x17,
       .ccr_after = 0x08},
      {.label = "moveq_positive",
       .before = {D(7, 0x80000000)},
       .after = {D(7, 0x0000007F)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
      {.label = "moveq_bit8_set", .after = {D(1, 0xFFFFFF81)}, .ccr_after = 0x08},
  });
}

// The register case starts from a CCR of 0 and expects 0xFF, the low byte of 0x12FF, so the three
// undefined bits must be stored too. The immediate case turns 0x1B into 0x04, inverting each of
// the five flags.
TEST_F(MovementTest, MoveToCcrTakesAllEightBits) {
  RunCases(program_, {
      {.label = "move_to_ccr", .before = {D(1, 0x12FF)}, .ccr_after = 0xFF},
      {.label = "move_to_ccr_immediate", .ccr_before = 0x1B, .ccr_after = 0x04},
  });
}

// Starting registers carry a nonzero upper word, so a result shows whether that word was kept. In
// the indexed case the low words 0x1000 and 0x0010 and a further 2 give 0x1012, with nothing left
// of 0x0003 or 0xFFFF. The postincrement and predecrement cases step by 4 across a 64K boundary,
// so the upper word is 5 on one side and 6 on the other and tells which moment was used.
TEST_F(MovementTest, LeaTakesTheUpperWordOnlyFromRegisterIndirectModes) {
  RunCases(program_, {
      // 0xFFF8 + 0x10 wraps to 0x0008; the sum's upper part is dropped.
      {.label = "lea_displacement",
       .before = {A(1, 0x0001FFF8)},
       .after = {A(2, 0x00000008)},
       .ccr_before = 0x1F},
      {.label = "lea_indirect",
       .before = {A(1, 0x00051234), A(2, 0xFFFFFFFF)},
       .after = {A(2, 0x00051234)}},
      {.label = "lea_indexed",
       .before = {A(0, 0x00031000), D(1, 0xFFFF0010)},
       .after = {A(3, 0x00001012)}},
      {.label = "lea_pc_relative", .after = {A(0, Sym("lea_pc_relative_end"))}},
      // (An)+ takes An's upper word before the step, -(An) after it.
      {.label = "lea_postincrement",
       .before = {A(1, 0x0005FFFE)},
       .after = {A(1, 0x00060002), A(2, 0x0005FFFE)}},
      {.label = "lea_predecrement",
       .before = {A(1, 0x00060002)},
       .after = {A(1, 0x0005FFFE), A(2, 0x0005FFFE)}},
  });
}

// The base's upper word 0x0005 appears in none of the eight displaced results. In the cases
// borrowed from other 68000 instructions, D2 and the word at 0x1234 are set but not listed
// afterwards, so an instruction that wrote its operand would fail. The address 0x00000004 is D1's
// place, 4 * 1.
TEST_F(MovementTest, EveryOddFirstByteOfLineFourIsLea) {
  RunCases(program_, {
      {.label = "lea_every_odd_first_byte",
       .before = {A(0, 0x00052000)},
       .after = {A(1, 0x2001), A(2, 0x2002), A(3, 0x2003), A(4, 0x2004), A(5, 0x2005),
                 A(6, 0x2006), A(7, 0x2007), A(0, 0x2008)},
       .ccr_before = 0x1F},
      // The 68000's CHK, NEGX and MOVE from SR: LEA into A2, A0 and A0.
      {.label = "lea_from_chk",
       .before = {A(1, 0x00071234), D(2, 0x5555)},
       .after = {A(2, 0x00071234)},
       .ccr_before = 0x1F},
      {.label = "lea_from_negx",
       .before = {A(1, 0x00071234), Word(0x1234, 0x0001)},
       .after = {A(0, 0x00071234)},
       .ccr_before = 0x1F},
      // A register operand's address is the register's place in memory.
      {.label = "lea_from_move_from_sr",
       .before = {A(0, 0xFFFFFFFF), D(1, 0x1234)},
       .after = {A(0, 0x00000004)},
       .ccr_before = 0x0A},
  });
}

// Pushes start from A7 = 0xFFEF and land at 0xFFEB. The stack pointer case expects 0xFFF3, which
// is 0xFFEF + 4; an address formed after the push would be 0xFFEF. The register case expects 0x24,
// the place of A1: 4 * (8 + 1).
TEST_F(MovementTest, PeaPushesTheWholeAddress) {
  RunCases(program_, {
      {.label = "pea_indirect",
       .before = {A(1, 0x00091234)},
       .after = {A(7, 0xFFEB), Long(0xFFEB, 0x00091234)},
       .ccr_before = 0x1F},
      // The push lowers all 32 bits of A7; the entry wraps into D0.
      {.label = "pea_indirect",
       .before = {A(1, 0x00091234), A(7, 0x00010002)},
       .after = {A(7, 0x0000FFFE), Word(0xFFFE, 0x0009), D(0, 0x12340000)}},
      // The address is formed from A7 before the push.
      {.label = "pea_from_stack_pointer", .after = {A(7, 0xFFEB), Long(0xFFEB, 0x0000FFF3)}},
      {.label = "pea_address_register", .after = {A(7, 0xFFEB), Long(0xFFEB, 0x00000024)}},
  });
}

// The bytes around each operand hold nonzero values, so clearing too much is caught. In the
// six-byte case 0xFF fills 0x1FFF..0x2006 and just 0x2000..0x2005 may become zero.
TEST_F(MovementTest, ClrZeroesTheOperandAndSetsOnlyZ) {
  RunCases(program_, {
      {.label = "clr_long",
       .before = {D(0, 0xFFFFFFFF)},
       .after = {D(0, 0)},
       .ccr_before = 0x1B,
       .ccr_after = 0x04},
      {.label = "clr_byte",
       .before = {D(0, 0x12345678)},
       .after = {D(0, 0x12345600)},
       .ccr_before = 0x1F,
       .ccr_after = 0x04},
      {.label = "clr_word_postincrement",
       .before = {A(0, 0x2000), Word(0x2000, 0xFFFF), Byte(0x2002, 0xFF)},
       .after = {A(0, 0x2002), Word(0x2000, 0)},
       .ccr_after = 0x04},
      // Size field 3: the six bytes ending at L, neighbours untouched.
      {.label = "clr_six_bytes",
       .before = {A(0, 0x2000), Long(0x1FFF, 0xFFFFFFFF), Long(0x2003, 0xFFFFFFFF)},
       .after = {Long(0x2000, 0), Word(0x2004, 0)},
       .ccr_before = 0x09,
       .ccr_after = 0x04},
  });
}

// The first case lists no result at all, so its four opcodes before the quit must leave memory, A0
// and the flags as they were. In the second, three fetches leave room for one instruction between
// the tested opcode and the quit; D1 = 5 and the cleared CCR are its effect, which would be
// missing if its word were taken as an extension.
TEST_F(MovementTest, TheTstLineOfThe68000DoesNothing) {
  RunCases(program_, {
      {.label = "line_4a_does_nothing",
       .before = {A(0, 0x2000)},
       .ccr_before = 0x0B,
       .instructions = 5},
      {.label = "line_4a_reads_no_extension",
       .after = {D(1, 5)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00,
       .instructions = 3},
  });
}

TEST_F(MovementTest, ExgExchangesWholeRegisters) {
  // Four distinct values, so an exchange with the wrong partner cannot match. Each case lists the
  // two registers that change, and the other two must keep theirs.
  const std::vector<Bytes> registers = {D(1, 0x11111111), D(2, 0x22222222), A(1, 0xAAAA1111),
                                        A(2, 0xAAAA2222)};
  RunCases(program_, {
      {.label = "exg_data",
       .before = registers,
       .after = {D(1, 0x22222222), D(2, 0x11111111)},
       .ccr_before = 0x1F},
      {.label = "exg_address",
       .before = registers,
       .after = {A(1, 0xAAAA2222), A(2, 0xAAAA1111)},
       .ccr_before = 0x1F},
      {.label = "exg_data_address",
       .before = registers,
       .after = {D(1, 0xAAAA2222), A(2, 0x11111111)},
       .ccr_before = 0x1F},
      // The 68000's ABCD and MULS with a register source run as EXG.
      {.label = "exg_from_abcd",
       .before = registers,
       .after = {D(1, 0x22222222), D(2, 0x11111111)},
       .ccr_before = 0x1F},
      {.label = "exg_from_abcd_memory",
       .before = registers,
       .after = {A(1, 0xAAAA2222), A(2, 0xAAAA1111)},
       .ccr_before = 0x1F},
      {.label = "exg_from_muls",
       .before = registers,
       .after = {D(1, 0x22222222), D(2, 0x11111111)},
       .ccr_before = 0x1F},
  });
}

// In the first case the result 0x80000000 has a zero low word: a test of 16 bits would give Z,
// while the full test gives N. The second case swaps the 0 that D1 holds after loading.
TEST_F(MovementTest, SwapExchangesWordsAndTestsAllThirtyTwoBits) {
  RunCases(program_, {
      {.label = "swap",
       .before = {D(1, 0x00008000)},
       .after = {D(1, 0x80000000)},
       .ccr_before = 0x1F,
       .ccr_after = 0x08},
      {.label = "swap", .ccr_before = 0x1B, .ccr_after = 0x04},
      {.label = "swap",
       .before = {D(1, 0x12345678)},
       .after = {D(1, 0x56781234)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
      // The 68000's NBCD of a data register runs as SWAP.
      {.label = "swap_from_nbcd",
       .before = {D(1, 0x12345678)},
       .after = {D(1, 0x56781234)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
  });
}

// The sign comes from bit 7 for a word and bit 15 for a long, and the old upper part must be
// replaced, as when 0xFF7F becomes 0x007F. The word form leaves the register's upper word alone:
// 0xAAAA0080 becomes 0xAAAAFF80.
TEST_F(MovementTest, ExtSignExtendsOneStepAndTestsTheNewSize) {
  RunCases(program_, {
      {.label = "ext_word",
       .before = {D(1, 0xAAAA0080)},
       .after = {D(1, 0xAAAAFF80)},
       .ccr_before = 0x1F,
       .ccr_after = 0x08},
      {.label = "ext_word",
       .before = {D(1, 0x1234FF7F)},
       .after = {D(1, 0x1234007F)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
      {.label = "ext_word",
       .before = {D(1, 0x0000FF00)},
       .after = {D(1, 0)},
       .ccr_before = 0x1F,
       .ccr_after = 0x04},
      {.label = "ext_long",
       .before = {D(1, 0x12340000)},
       .after = {D(1, 0)},
       .ccr_before = 0x1F,
       .ccr_after = 0x04},
      {.label = "ext_long",
       .before = {D(1, 0xFFFF1234)},
       .after = {D(1, 0x00001234)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
      {.label = "ext_long",
       .before = {D(1, 0x00008000)},
       .after = {D(1, 0xFFFF8000)},
       .ccr_before = 0x1F,
       .ccr_after = 0x08},
  });
}

// The highest register goes in first, so the lowest one ends at the lowest address and the base
// finishes there: three words below 0x2010 start at 0x200A. With an empty list the base does not
// move. In the indirect case D1 and A6 are mirror images in the two mask orders of the 68000; A6
// is stored and A0 drops by 4, so the mask is read in predecrement order there too.
TEST_F(MovementTest, MovemToMemoryStoresDownwardsInPredecrementOrder) {
  RunCases(program_, {
      // A7 is stored as it was before the instruction, above D0.
      {.label = "movem_to_memory_long",
       .before = {D(0, 0x11111111)},
       .after = {Long(0xFFE7, 0x11111111), Long(0xFFEB, 0x0000FFEF), A(7, 0xFFE7)},
       .ccr_before = 0x1F},
      {.label = "movem_to_memory_word",
       .before = {A(0, 0x2010), D(1, 0xAAAA1111), D(2, 0xBBBB2222), A(3, 0xCCCC3333)},
       .after = {Word(0x200A, 0x1111), Word(0x200C, 0x2222), Word(0x200E, 0x3333),
                 A(0, 0x200A)}},
      {.label = "movem_to_memory_empty", .before = {A(0, 0x2010), D(0, 0x12345678)}},
      // The addresses wrap into D0; the base register drops as 32 bits.
      {.label = "movem_to_memory_wraps",
       .before = {A(0, 0x00010002), D(1, 0x11111111), D(2, 0x22222222)},
       .after = {Long(0xFFFA, 0x11111111), Word(0xFFFE, 0x2222), D(0, 0x22220000),
                 A(0, 0x0000FFFA)}},
      {.label = "movem_to_memory_indirect",
       .before = {A(0, 0x2010), D(1, 0x11111111), A(6, 0x66666666)},
       .after = {Long(0x200C, 0x66666666), A(0, 0x200C)}},
  });
}

// The length is added after loading: three longs make 12 bytes, so the 0x00053000 loaded into A0
// ends as 0x0005300C. In the indirect case A1 and D1 point to different places. The long comes
// from 0x3000 and D1 rises by 4, so D1 is the base, used by its low word as an address, while A1
// must stay at 0x2000.
TEST_F(MovementTest, MovemToRegistersLoadsUpwardsAndRaisesTheBase) {
  RunCases(program_, {
      // Words are sign-extended into data and address registers alike.
      {.label = "movem_to_registers_word",
       .before = {A(0, 0x2000), D(1, 0x12345678), Word(0x2000, 0x8000), Word(0x2002, 0x8001)},
       .after = {D(1, 0xFFFF8000), A(2, 0xFFFF8001), A(0, 0x2004)},
       .ccr_before = 0x1F},
      // A base that is also loaded ends as the loaded value plus the length.
      {.label = "movem_to_registers_base_in_list",
       .before = {A(0, 0x2000), Long(0x2000, 0x11111111), Long(0x2004, 0x22222222),
                  Long(0x2008, 0x00053000)},
       .after = {D(0, 0x11111111), D(1, 0x22222222), A(0, 0x0005300C)}},
      {.label = "movem_to_registers_empty", .before = {A(0, 0x2000), Long(0x2000, 0x11111111)}},
      {.label = "movem_to_registers_indirect",
       .before = {A(1, 0x2000), D(1, 0x00013000), Long(0x3000, 0xCAFEF00D)},
       .after = {D(2, 0xCAFEF00D), D(1, 0x00013004)},
       .ccr_before = 0x04},
  });
}

}  // namespace
}  // namespace vexal::test::cases
