// The extension opcodes: the A-line forms of RTS, BSR, TST and the two
// MOVEMs, and the F-line call of LineFRoutine.
#include <gtest/gtest.h>

#include "cpu/instruction_case.h"

namespace vexal::test::cases {
namespace {

class ExtensionTest : public ::testing::Test {
 protected:
  TestProgram program_{"extension"};
};

constexpr std::uint16_t kEntry = 0xFFEB;  // the first push after start-up

TEST_F(ExtensionTest, RtsFormIgnoresItsSecondByte) {
  const std::vector<Bytes> entry = {A(7, 0x2000), Long(0x2000, Sym("returned", 0x00010000))};
  for (const char* label : {"rts_form", "rts_form_any_byte", "rts_form_odd"}) {
    RunCases(program_, {{.label = label,
                         .before = entry,
                         .after = {A(7, 0x2004)},
                         .ccr_before = 0x1F,
                         .ends_at = Sym("returned"),
                         .instructions = 2}});
  }
}

TEST_F(ExtensionTest, BsrFormPushesAndBranchesLikeBsr) {
  RunCases(program_, {
      {.label = "bsr_form_word",
       .after = {A(7, kEntry), Long(kEntry, Sym("bsr_form_word", 4))},
       .ccr_before = 0x1F},
      {.label = "bsr_form_short", .after = {A(7, kEntry), Long(kEntry, Sym("bsr_form_short", 2))}},
      {.label = "bsr_form_odd", .after = {A(7, kEntry), Long(kEntry, Sym("bsr_form_odd", 2))}},
  });
}

TEST_F(ExtensionTest, TstFormSetsNAndZFromTheOperandAlone) {
  RunCases(program_, {
      {.label = "tst_form_register", .ccr_before = 0x1F, .ccr_after = 0x04},
      {.label = "tst_form_register",
       .before = {D(0, 0xFFFFFF00)},
       .ccr_before = 0x1F,
       .ccr_after = 0x04},
      {.label = "tst_form_register", .before = {D(0, 0x80)}, .ccr_before = 0x1F, .ccr_after = 0x08},
      {.label = "tst_form_register", .before = {D(0, 0x01)}, .ccr_before = 0x1F, .ccr_after = 0x00},
      {.label = "tst_form_odd", .before = {D(0, 0x80)}, .ccr_after = 0x08},
      {.label = "tst_form_displacement",
       .before = {A(0, 0x2000), Word(0x2010, 0x8000)},
       .ccr_after = 0x08},
      {.label = "tst_form_displacement",
       .before = {A(0, 0x2000), Byte(0x200F, 0xFF), Byte(0x2012, 0xFF)},
       .ccr_before = 0x1B,
       .ccr_after = 0x04},
      {.label = "tst_form_postincrement",
       .before = {A(1, 0x2000)},
       .after = {A(1, 0x2004)},
       .ccr_after = 0x04},
      {.label = "tst_form_postincrement",
       .before = {A(1, 0x2000), Long(0x2000, 0x00000001)},
       .after = {A(1, 0x2004)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00},
      // Size field 3 tests six bytes: N from the first, Z from all six.
      {.label = "tst_form_six_bytes",
       .before = {A(0, 0x2000), Byte(0x2000, 0x80)},
       .ccr_after = 0x08},
      {.label = "tst_form_six_bytes",
       .before = {A(0, 0x2000), Byte(0x2005, 0x01)},
       .ccr_after = 0x00},
      {.label = "tst_form_six_bytes",
       .before = {A(0, 0x2000), Byte(0x1FFF, 0xFF), Byte(0x2006, 0xFF)},
       .ccr_after = 0x04},
      {.label = "tst_form_abort", .stop = Stop::kAbort, .instructions = 1},
  });
}

// D0..D7 and A0..A6 as register r = 0..14, each with its own value.
constexpr std::uint32_t RegisterValue(unsigned r) { return 0xC0DE0000u | (r << 8) | r; }

TEST_F(ExtensionTest, MovemFormsSaveAndRestoreTheRegisters) {
  // Fifteen longs below A7's start-up value, D0 lowest.
  constexpr std::uint16_t kBlock = 0xFFEF - 60;
  std::vector<Bytes> registers, block;
  for (unsigned r = 0; r < 15; ++r) {
    registers.push_back(Long(static_cast<std::uint16_t>(4 * r), RegisterValue(r)));
    block.push_back(Long(static_cast<std::uint16_t>(kBlock + 4 * r), RegisterValue(r)));
  }
  std::vector<Bytes> stored = block, loaded = registers;
  stored.push_back(A(7, kBlock));
  loaded.push_back(A(7, 0xFFEF));
  block.push_back(A(7, kBlock));
  RunCases(program_, {
      {.label = "movem_form_store_all", .before = registers, .after = stored, .ccr_before = 0x1F},
      {.label = "movem_form_load_all", .before = block, .after = loaded, .ccr_before = 0x1F},
  });
}

TEST_F(ExtensionTest, MovemFormsLookOnlyAtSizeAndBase) {
  RunCases(program_, {
      {.label = "movem_form_store_mode_0",
       .before = {A(1, 0x2010), D(0, 0x12345678)},
       .after = {Word(0x200E, 0x5678), A(1, 0x200E)}},
      {.label = "movem_form_store_odd",
       .before = {A(1, 0x2010), D(1, 0x11223344)},
       .after = {Long(0x200C, 0x11223344), A(1, 0x200C)}},
      {.label = "movem_form_load_odd",
       .before = {D(1, 0x00013000), Long(0x3000, 0xCAFEF00D)},
       .after = {D(2, 0xCAFEF00D), D(1, 0x00013004)},
       .ccr_before = 0x1F},
  });
}

TEST_F(ExtensionTest, LineFCallsLineFRoutine) {
  RunCases(program_, {
      {.label = "line_f_low",
       .after = {A(7, kEntry), Long(kEntry, Sym("line_f_low", 2))},
       .ccr_before = 0x1F,
       .ends_at = Sym("returned"),
       .instructions = 2,
       .line_f_routine = Sym("returned")},
      {.label = "line_f_high",
       .after = {A(7, kEntry), Long(kEntry, Sym("line_f_high", 2))},
       .ends_at = Sym("returned"),
       .line_f_routine = Sym("returned")},
      // Only A7's low word drops, so its upper word stays 0x0001.
      {.label = "line_f_low",
       .before = {A(7, 0x00010002)},
       .after = {A(7, 0x0001FFFE), Word(0x0000, Sym("line_f_low", 2))},
       .ends_at = Sym("returned"),
       .line_f_routine = Sym("returned")},
      // The entry is stored below A7's low word before that word is lowered,
      // so when the entry lands on A7 itself the lowering starts from what
      // the stores left: 0x3D..0x40 receive 0x00, 0x00, 0x00, 0x10, which
      // makes A7 0, and then 0xFFFC.
      {.label = "line_f_in_registers",
       .before = {D(3, 0x0000F000), A(7, 0x00000041)},
       .after = {A(7, 0x0000FFFC), Byte(0x0040, 0x10)},
       .ends_at = Sym("returned"),
       .instructions = 3,
       .line_f_routine = Sym("returned")},
      // With A7 = 0x40 the entry is all of A7, which ends as the return
      // address less 4.
      {.label = "line_f_low",
       .before = {A(7, 0x00000040)},
       .after = {A(7, Sym("line_f_low", 2 - 4))},
       .ends_at = Sym("returned"),
       .line_f_routine = Sym("returned")},
      // Until the program sets it, the routine is the register file's start.
      {.label = "line_f_low",
       .before = {D(0, 0xA0ED0000)},
       .after = {A(7, kEntry), Long(kEntry, Sym("line_f_low", 2))},
       .ends_at = 0x0000},
      {.label = "line_f_and_return",
       .after = {Long(kEntry, Sym("line_f_and_return", 2))},
       .instructions = 3,
       .line_f_routine = Sym("line_f_routine_rts")},
      {.label = "line_f_and_return",
       .after = {Long(kEntry, Sym("line_f_and_return", 2))},
       .instructions = 3,
       .line_f_routine = Sym("line_f_routine_rts_form")},
  });
}

}  // namespace
}  // namespace vexal::test::cases
