// Branches, subroutine calls, the 0x4E line, DBcc, Scc and the sixteen
// conditions, as tables of assembled cases.
#include <gtest/gtest.h>

#include <string>

#include "cpu/instruction_case.h"

namespace vexal::test::cases {
namespace {

class FlowTest : public ::testing::Test {
 protected:
  TestProgram program_{"flow"};
};

// The stack entry for a return address sits just below A7's start-up value.
constexpr std::uint16_t kEntry = 0xFFEB;

TEST_F(FlowTest, BranchesCountFromTheWordAfterTheOpcode) {
  RunCases(program_, {
      {.label = "bra_skips_one_word", .ccr_before = 0x1F, .instructions = 2},
      {.label = "bra_word", .instructions = 2},
      {.label = "bra_word_backward", .ends_at = Sym("bra_word_backward_end"), .instructions = 3},
      {.label = "bra_to_itself",
       .ends_at = Sym("bra_to_itself"),
       .stop = Stop::kLimit,
       .instructions = 100,
       .limit = 100},
      {.label = "bra_minus_one",
       .after = {A(7, kEntry), Long(kEntry, Sym("bra_minus_one", 3))},
       .instructions = 3,
       .line_f_routine = Sym("bra_minus_one_end")},
  });
}

TEST_F(FlowTest, AConditionalBranchNotTakenSkipsOnlyItsOwnWords) {
  RunCases(program_, {
      {.label = "bcc_short", .ends_at = Sym("bcc_short_not_taken"), .instructions = 2},
      {.label = "bcc_short", .ccr_before = 0x04, .ends_at = Sym("bcc_short_taken")},
      {.label = "bcc_word", .ends_at = Sym("bcc_word_not_taken"), .instructions = 2},
      {.label = "bcc_word", .ccr_before = 0x04, .ends_at = Sym("bcc_word_taken")},
  });
}

TEST_F(FlowTest, BsrPushesTheAddressAfterItsLastWord) {
  RunCases(program_, {
      {.label = "bsr_short",
       .after = {A(7, kEntry), Long(kEntry, Sym("bsr_short", 2))},
       .ccr_before = 0x1F},
      {.label = "bsr_word", .after = {A(7, kEntry), Long(kEntry, Sym("bsr_word", 4))}},
      // All 32 bits of A7 drop by 4; the entry wraps into D0's upper word.
      {.label = "bsr_short",
       .before = {A(7, 0x00010002)},
       .after = {A(7, 0x0000FFFE), Word(0x0000, Sym("bsr_short", 2))}},
      {.label = "bsr_and_return",
       .after = {Long(kEntry, Sym("bsr_and_return", 4))},
       .instructions = 3},
  });
}

TEST_F(FlowTest, RtsUsesOnlyTheLowWordOfTheEntry) {
  RunCases(program_, {
      {.label = "rts_pops",
       .before = {A(7, 0x2000), Long(0x2000, Sym("rts_pops_end", 0x00010000))},
       .after = {A(7, 0x2004)},
       .ccr_before = 0x1F},
      // A7 rises as 32 bits.
      {.label = "rts_pops",
       .before = {A(7, 0xFFFC), Word(0xFFFE, Sym("rts_pops_end"))},
       .after = {A(7, 0x00010000)}},
  });
}

TEST_F(FlowTest, JsrAndJmpGoToTheEffectiveAddress) {
  RunCases(program_, {
      {.label = "jsr_displacement",
       .before = {A(0, Sym("jsr_displacement_base"))},
       .after = {A(7, kEntry), Long(kEntry, Sym("jsr_displacement", 4))},
       .ccr_before = 0x1F},
      {.label = "jsr_absolute", .after = {A(7, kEntry), Long(kEntry, Sym("jsr_absolute", 4))}},
      {.label = "jmp_indirect", .before = {A(0, Sym("jmp_indirect_end", 0x00050000))}},
      {.label = "jmp_pc_relative"},
      // A mode the 68000 forbids keeps its side effect.
      {.label = "jmp_postincrement",
       .before = {A(0, Sym("jmp_postincrement_end"))},
       .after = {A(0, Sym("jmp_postincrement_end", 1))}},
      {.label = "jsr_abort", .stop = Stop::kAbort, .instructions = 1},
      {.label = "jmp_abort", .stop = Stop::kAbort, .instructions = 1},
  });
}

TEST_F(FlowTest, TheRestOfLine4EDoesNothingOrReturnsByBitTwo) {
  const std::vector<Bytes> entry = {A(7, 0x2000), Long(0x2000, Sym("returned"))};
  RunCases(program_, {
      {.label = "line_4e_does_nothing",
       .before = {A(0, 0x2000)},
       .ccr_before = 0x1F,
       .instructions = 7},
      {.label = "line_4e_stop",
       .after = {D(1, 5)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00,
       .instructions = 3},
      // RTR returns like RTS and leaves the CCR alone.
      {.label = "line_4e_rtr", .before = entry, .after = {A(7, 0x2004)}, .ccr_before = 0x1F,
       .ends_at = Sym("returned")},
      {.label = "line_4e_trapv", .before = entry, .after = {A(7, 0x2004)},
       .ends_at = Sym("returned")},
      {.label = "line_4e_trap_4", .before = entry, .after = {A(7, 0x2004)},
       .ends_at = Sym("returned")},
      {.label = "line_4e_link_a4", .before = entry, .after = {A(7, 0x2004)},
       .ends_at = Sym("returned"), .instructions = 2},
  });
}

TEST_F(FlowTest, DbccCountsDownTheLowWordOnly) {
  RunCases(program_, {
      {.label = "dbf_falls_through",
       .before = {D(1, 0x12340000)},
       .after = {D(1, 0x1234FFFF)},
       .ends_at = Sym("dbf_falls_through_not_taken")},
      {.label = "dbf_falls_through",
       .before = {D(1, 0x12340001)},
       .after = {D(1, 0x12340000)},
       .ends_at = Sym("dbf_falls_through_taken")},
      // Three branches back, then out on the fourth pass.
      {.label = "dbf_loop",
       .before = {D(1, 0x00070003)},
       .after = {D(1, 0x0007FFFF)},
       .instructions = 5},
      {.label = "dbeq_true", .ccr_before = 0x04, .ends_at = Sym("dbeq_true_not_taken")},
  });
}

TEST_F(FlowTest, SccWritesOneByteAfterDecodingItsOperand) {
  RunCases(program_, {
      {.label = "st_register", .before = {D(1, 0x12345600)}, .after = {D(1, 0x123456FF)}},
      {.label = "sf_register",
       .before = {D(1, 0x123456FF)},
       .after = {D(1, 0x12345600)},
       .ccr_before = 0x1F},
      {.label = "seq_postincrement",
       .before = {A(0, 0x2000)},
       .after = {A(0, 0x2001), Byte(0x2000, 0xFF)},
       .ccr_before = 0x04},
      // A byte on the stack moves A7 by 2.
      {.label = "sne_stack", .after = {A(7, 0xFFED), Byte(0xFFED, 0xFF)}},
      {.label = "scc_abort", .stop = Stop::kAbort, .instructions = 1},
  });
}

TEST_F(FlowTest, SignedConditionsIgnoreOverflow) {
  RunCases(program_, {
      {.label = "cmp_then_blt",
       .before = {D(1, 0x8000)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00,
       .ends_at = Sym("cmp_then_blt_not_taken")},
      {.label = "cmp_then_bge",
       .before = {D(1, 0x8000)},
       .ccr_before = 0x1F,
       .ccr_after = 0x00,
       .ends_at = Sym("cmp_then_bge_taken")},
  });
}

// The condition table as the processor defines it: V is never read, so VC
// and VS never hold and the signed conditions look at N and Z alone.
struct Condition {
  const char* name;
  bool (*holds)(bool c, bool z, bool n);
};

constexpr Condition kConditions[16] = {
    {"t", [](bool, bool, bool) { return true; }},
    {"f", [](bool, bool, bool) { return false; }},
    {"hi", [](bool c, bool z, bool) { return !c && !z; }},
    {"ls", [](bool c, bool z, bool) { return c || z; }},
    {"cc", [](bool c, bool, bool) { return !c; }},
    {"cs", [](bool c, bool, bool) { return c; }},
    {"ne", [](bool, bool z, bool) { return !z; }},
    {"eq", [](bool, bool z, bool) { return z; }},
    {"vc", [](bool, bool, bool) { return false; }},
    {"vs", [](bool, bool, bool) { return false; }},
    {"pl", [](bool, bool, bool n) { return !n; }},
    {"mi", [](bool, bool, bool n) { return n; }},
    {"ge", [](bool, bool, bool n) { return !n; }},
    {"lt", [](bool, bool, bool n) { return n; }},
    {"gt", [](bool, bool z, bool n) { return !n && !z; }},
    {"le", [](bool, bool z, bool n) { return n || z; }},
};

// Every condition of Bcc, Scc and DBcc under every combination of the five
// defined bits, with and without the three undefined ones.
TEST_F(FlowTest, EveryConditionReadsTheCcrAsTheTableSays) {
  struct Labels {
    std::string bcc, bcc_taken, bcc_not_taken, scc, dbcc, dbcc_taken, dbcc_not_taken;
  };
  std::vector<Labels> labels;  // filled before any case looks into it
  for (const Condition& condition : kConditions) {
    const std::string name = condition.name;
    labels.push_back({"b" + name + "_case", "b" + name + "_taken", "b" + name + "_not_taken",
                      "s" + name + "_case", "db" + name + "_case", "db" + name + "_taken",
                      "db" + name + "_not_taken"});
  }
  std::vector<InstructionCase> cases;
  for (unsigned number = 0; number < 16; ++number) {
    const Labels& label = labels[number];
    for (unsigned bits = 0; bits < 64; ++bits) {
      const auto ccr = static_cast<std::uint8_t>((bits & 0x1F) | (bits & 0x20 ? 0xE0 : 0));
      const bool holds = kConditions[number].holds(ccr & 0x01, ccr & 0x04, ccr & 0x08);
      // Bcc has no forms for T and F: first bytes 0x60 and 0x61 are BRA and BSR.
      if (number >= 2) {
        cases.push_back({.label = label.bcc,
                         .ccr_before = ccr,
                         .ends_at = Sym(holds ? label.bcc_taken : label.bcc_not_taken)});
      }
      cases.push_back({.label = label.scc,
                       .after = {D(0, holds ? 0xFF : 0x00)},
                       .ccr_before = ccr,
                       .ends_at = Sym(label.scc, 2)});
      // DBcc leaves at once when the condition holds, and counts down and
      // branches otherwise.
      cases.push_back({.label = label.dbcc,
                       .before = {D(1, 5)},
                       .after = {D(1, holds ? 5 : 4)},
                       .ccr_before = ccr,
                       .ends_at = Sym(holds ? label.dbcc_not_taken : label.dbcc_taken)});
    }
  }
  RunCases(program_, cases);
}

}  // namespace
}  // namespace vexal::test::cases
