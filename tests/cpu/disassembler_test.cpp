// The trace disassembler: ordinary 68000 encodings read exactly as objdump
// reads them, the processor's own readings by name, and, for every opcode
// word, the same length, abort and service as the processor itself.
#include "cpu/disassembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "services/service_numbers.h"
#include "support/test_program.h"

namespace vexal::test {
namespace {

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

// objdump's instruction lines, address to text; continuation lines, which
// hold only the rest of a long instruction's bytes, are left out.
std::map<std::uint16_t, std::string> ReadObjdumpListing() {
  std::map<std::uint16_t, std::string> listing;
  std::ifstream in(std::string(VEXAL_TEST_PROGRAM_DIR) + "/disassembler.objdump");
  EXPECT_TRUE(in) << "no objdump listing of the test program";
  std::string line;
  while (std::getline(in, line)) {
    const auto first_tab = line.find('\t');
    if (first_tab == std::string::npos || first_tab == 0 || line[first_tab - 1] != ':') continue;
    const auto second_tab = line.find('\t', first_tab + 1);
    if (second_tab == std::string::npos) continue;
    std::string text = line.substr(second_tab + 1);
    text.erase(text.find_last_not_of(" \t") + 1);
    listing[static_cast<std::uint16_t>(std::stoul(line.substr(0, first_tab - 1), nullptr, 16))] = text;
  }
  return listing;
}

class DisassemblerTest : public ::testing::Test {
 protected:
  TestProgram program_{"disassembler"};
  cpu::Vm vm_;

  void SetUp() override { LoadImage(vm_, program_.image()); }

  cpu::Disassembly DisassembleAt(std::uint16_t address) const {
    return cpu::Disassemble(vm_, address, services::kServiceNames);
  }
};

TEST_F(DisassemblerTest, OrdinaryEncodingsReadAsObjdumpReadsThem) {
  const auto listing = ReadObjdumpListing();
  const std::uint16_t end = program_.Symbol("ordinary_end");
  std::uint16_t address = program_.Symbol("ordinary");
  while (address < end) {
    const auto it = listing.find(address);
    ASSERT_NE(it, listing.end()) << "objdump has no instruction at " << Hex(address);
    const auto next = std::next(it);
    ASSERT_NE(next, listing.end());
    const cpu::Disassembly ours = DisassembleAt(address);
    EXPECT_EQ(ours.text, it->second) << "at " << Hex(address);
    EXPECT_EQ(ours.length, next->first - address) << it->second << " at " << Hex(address);
    address = static_cast<std::uint16_t>(address + std::max<unsigned>(ours.length, 2));
  }
  EXPECT_EQ(address, end);
}

struct OwnCase {
  const char* label;
  const char* text;
  unsigned length;
  std::optional<int> target = std::nullopt;  // a branch target, from the label
};

// Encodings the processor reads its own way: what runs, and how many bytes
// it consumes (often not what a 68000 would).
const OwnCase kOwnCases[] = {
    {"line_4a_tst", "nop.4a", 2},
    {"line_4a_tas", "nop.4a", 2},
    {"line_4a_illegal", "nop.4a", 2},
    {"line_4a_tst_with_displacement", "nop.4a", 2},
    {"line_4e_stop", "nop.4e", 2},
    {"line_4e_rte", "nop.4e", 2},
    {"line_4e_reset", "nop.4e", 2},
    {"line_4e_trap_1", "nop.4e", 2},
    {"line_4e_move_usp", "nop.4e", 2},
    {"line_4e_rtr", "rts.4e", 2},
    {"line_4e_trapv", "rts.4e", 2},
    {"line_4e_trap_5", "rts.4e", 2},
    {"line_4e_link", "rts.4e", 2},
    {"line_4e_unlk", "rts.4e", 2},
    {"rts_a2", "rts.a2", 2},
    {"rts_a3", "rts.a2", 2},
    {"bsr_a4_short", "bsrs.a4", 2, 0x12},
    {"bsr_a5_word", "bsrw.a4", 4, 0x102},
    {"bsr_a4_backwards", "bsrs.a4", 2, 0},
    {"tst_a6_byte", "tst.b %d0", 2},
    {"tst_a7_word_displacement", "tst.w %a0@(4)", 4},
    {"tst_a6_long_immediate", "tst.l #305419896", 6},
    {"tst_a6_six_bytes", "tst.6 %a0@", 2},
    {"movem_a8_long", "moveml.a8 %d0-%fp,%sp@-", 4},
    {"movem_a9_word_any_mode", "movemw.a8 %d0/%sp,%a1@-", 4},
    {"movem_aa_long", "moveml.aa %sp@+,%d0-%fp", 4},
    {"movem_ab_word_data_register_base", "movemw.aa %d3@+,%d0-%d1", 4},
    {"service_quit_a0", "service Quit", 2},
    {"service_quit_af", "service Quit", 2},
    {"service_print_message", "service PrintMessage", 2},
    {"service_match_words", "service MatchWords", 2},
    {"service_next_input_char", "service NextInputChar", 2},
    {"service_none_01", "service.abort 0x01", 2},
    {"service_none_ec", "service.abort 0xec", 2},
    {"line_f_low", "linef", 2},
    {"line_f_high", "linef", 2},
    // Divide and multiply: OR and AND on six bytes, or EXG.
    {"divu_register", "or.6 %d1,%d0", 2},
    {"divu_immediate", "or.6 #42949672961,%d0", 6},
    {"divs_memory", "or.6 %d1,%a0@", 2},
    {"mulu_indexed", "and.6 %a0@(2,%d1:w),%d7", 4},
    {"muls_memory", "and.6 %d2,%a0@+", 2},
    {"muls_data_register", "exg %d0,%d1", 2},
    {"muls_address_register", "exg %d1,%a0", 2},
    // Extended and decimal arithmetic: whatever their bits select.
    {"abcd_registers", "exg %d0,%d1", 2},
    {"abcd_predecrement", "exg %a0,%a1", 2},
    {"sbcd_registers", "orb %d0,%d1", 2},
    {"sbcd_predecrement", "orb %d0,%a1", 2},
    {"addx_registers", "addw %d0,%d1", 2},
    {"addx_predecrement", "addl %d0,%a1", 2},
    {"subx_registers", "subb %d3,%d2", 2},
    {"cmpm_bytes", "eorb %d1,%a0", 2},
    {"cmpm_longs", "eorl %d3,%a2", 2},
    {"nbcd_register", "swap %d0", 2},
    {"nbcd_memory", "pea %a0@", 2},
    // LEA through odd first bytes and 0x40.
    {"negx_register", "lea %d0,%a0", 2},
    {"negx_memory", "lea %a1@(4),%a0", 4},
    {"chk_register", "lea %d1,%a2", 2},
    {"chk_immediate", "lea #6553600,%a3", 6},
    {"move_from_sr", "lea %d0,%a0", 2},
    {"lea_register", "lea %d0,%a0", 2},
    {"lea_immediate", "lea #305419896,%a2", 6},
    // Status-register forms: the general rule with an immediate destination.
    {"move_to_sr", "not.6 #42880953483264", 6},
    {"ori_to_sr", "oriw #1792,#5", 6},
    {"andi_to_sr", "andiw #-1793,#-1", 6},
    {"eori_immediate_destination", "eoriw #1,#515", 6},
    {"subi_immediate_destination", "subib #1,#-1", 6},
    // MOVEP and MOVES: bit instructions, the displacement left for later.
    {"movep_word_to_register", "btst %d0,%a0", 2},
    {"movep_long_to_memory", "bset %d1,%a2", 2},
    {"moves_line_0e", "bchg %d7,%a0@", 2},
    // MOVEM reads no EA word: any mode is the -(An) or (Rn)+ form.
    {"movem_to_memory_indirect", "movemw %fp-%sp,%a0@-", 4},
    {"movem_to_memory_displacement", "moveml %d1/%sp,%a1@-", 4},
    {"movem_from_memory_indirect", "movemw %d0@+,%d0-%d1", 4},
    {"movem_from_memory_displacement", "moveml %a0@+,%d0/%a1", 4},
    {"movem_from_memory_absolute", "moveml %a0@+,%d0", 4},
    {"movem_from_data_register", "moveml %d3@+,%d0/%a0", 4},
    // Sizes and registers the 68000 does not allow.
    {"moveq_odd_first_byte", "moveq #-1,%d0", 2},
    {"movea_byte", "movea.b %d1,%a1", 2},
    {"move_byte_from_address_register", "moveb %a0,%d0", 2},
    {"clr_address_register", "clrw %a1", 2},
    {"addq_byte_address_register", "addqb #1,%a0", 2},
    {"jsr_register", "jsr %d0", 2},
    {"jmp_postincrement", "jmp %a0@+", 2},
    {"ori_six_bytes", "ori.6 #20015998343868,%d0", 6},
    {"addi_six_bytes_to_memory", "addi.6 #65552,%a0@(16)", 8},
    {"clr_six_bytes", "clr.6 %a0@", 2},
    {"not_six_bytes", "not.6 %a0@(-2)", 4},
    // Rotates through X, and size field 3 in the long-only shift lines.
    {"roxl_register", "lslw.roxl #1,%d0", 2},
    {"roxr_register", "rorl.roxr %d1,%d2", 2},
    {"roxl_memory", "rolw.roxl %a0@", 2},
    {"roxr_memory", "rorw.roxr %a1@(2)", 4},
    {"shift_size_3_long", "asll.sz3 #4,%d0", 2},
    {"shift_size_3_rox", "lsll.sz3 %d7,%d1", 2},
    {"shift_size_3_ror", "rorl.sz3 #4,%d0", 2},
    // Nothing after a mode that does not exist is decoded.
    {"abort_source", "movew <abort>", 2},
    {"abort_destination", "movew %d1,<abort>", 2},
    {"abort_after_immediate", "addiw #1,<abort>", 4},
    {"abort_jump", "jmp <abort>", 2},
};

TEST_F(DisassemblerTest, OwnEncodingsShowWhatRuns) {
  for (const OwnCase& c : kOwnCases) {
    const std::uint16_t address = program_.Symbol(c.label);
    std::string expected = c.text;
    if (c.target) expected += " " + Hex(static_cast<std::uint16_t>(address + *c.target));
    const cpu::Disassembly d = DisassembleAt(address);
    EXPECT_EQ(d.text, expected) << c.label;
    EXPECT_EQ(d.length, c.length) << c.label;
  }
}

TEST_F(DisassemblerTest, NegativeIndexDisplacementAndHighShortAddress) {
  // objdump writes these as 64-bit and 32-bit sign extensions; here they
  // are a signed byte and a 16-bit address.
  struct Case {
    std::uint16_t words[3];
    const char* text;
    unsigned length;
  };
  const Case cases[] = {
      {{0x3030, 0x98FE}, "movew %a0@(-2,%a1:l),%d0", 4},
      {{0x3030, 0x0080}, "movew %a0@(-80,%d0:w),%d0", 4},
      {{0x3038, 0xFFF0}, "movew 0xfff0,%d0", 4},
      {{0x11C0, 0x8000}, "moveb %d0,0x8000", 4},
  };
  for (const Case& c : cases) {
    for (unsigned k = 0; k < 3; ++k) vm_.Write16(static_cast<std::uint16_t>(0x2000 + 2 * k), c.words[k]);
    const cpu::Disassembly d = DisassembleAt(0x2000);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.length, c.length) << c.text;
  }
}

TEST_F(DisassemblerTest, AddressesWrapAtTheTopOfMemory) {
  const auto place = [&](const char* label, unsigned bytes, std::uint16_t at) {
    const std::uint16_t from = program_.Symbol(label);
    for (unsigned k = 0; k < bytes; ++k) {
      vm_.memory[static_cast<std::uint16_t>(at + k)] = vm_.memory[static_cast<std::uint16_t>(from + k)];
    }
  };
  // The extension word at 0xFFFE reaches 0x0002.
  place("wraps_pc_relative", 4, 0xFFFC);
  cpu::Disassembly d = DisassembleAt(0xFFFC);
  EXPECT_EQ(d.text, "movew %pc@(0x2),%d0");
  EXPECT_EQ(d.length, 4);

  // The immediate follows the opcode at 0xFFFE in 0x0000..0x0003.
  place("wraps_immediate_long", 6, 0xFFFE);
  d = DisassembleAt(0xFFFE);
  EXPECT_EQ(d.text, "movel #305419896,%d0");
  EXPECT_EQ(d.length, 6);

  // An opcode at an odd address straddles the top, and a branch from the
  // bottom goes back over it.
  place("wraps_branch_back", 2, 0xFFFF);
  d = DisassembleAt(0xFFFF);
  EXPECT_EQ(d.text, "bras 0xfff7");
  place("wraps_branch_back", 2, 0x0000);
  d = DisassembleAt(0x0000);
  EXPECT_EQ(d.text, "bras 0xfff8");
}

// The processor numbers the services; their names are the caller's.
TEST(DisassemblerServices, NamesComeFromTheCaller) {
  constexpr std::string_view kNames[] = {"First", "Second"};
  struct Case {
    std::uint16_t opcode;
    std::span<const std::string_view> names;
    const char* text;
  };
  const Case cases[] = {
      {0xA0ED, kNames, "service First"},
      {0xAFEE, kNames, "service Second"},
      {0xA1EF, kNames, "service 2"},  // past the names given
      {0xACED, {}, "service 0"},
      {0xA000, kNames, "service 19"},
      {0xA0EC, kNames, "service.abort 0xec"},
  };
  cpu::Vm vm;
  for (const Case& c : cases) {
    vm.Write16(0x1000, c.opcode);
    const cpu::Disassembly d = cpu::Disassemble(vm, 0x1000, c.names);
    EXPECT_EQ(d.text, c.text) << Hex(c.opcode);
    EXPECT_EQ(d.length, 2) << Hex(c.opcode);
  }
}

bool ChangesFlow(const std::string& text) {
  static const char* const kPrefixes[] = {"jsr ", "jmp ", "rts", "linef"};
  for (const char* prefix : kPrefixes) {
    if (text.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// "bras 0x1234", "bnew 0x1234", "bsrs.a4 0x1234": the branch target.
std::optional<std::uint16_t> BranchTarget(const std::string& text) {
  static const char* const kConditions[] = {"ra", "sr", "hi", "ls", "cc", "cs", "ne", "eq",
                                            "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};
  if (text.size() < 4 || text[0] != 'b') return std::nullopt;
  for (const char* condition : kConditions) {
    const std::string short_form = std::string("b") + condition + "s";
    const std::string word_form = std::string("b") + condition + "w";
    for (const std::string& form : {short_form, word_form, short_form + ".a4", word_form + ".a4"}) {
      if (text.rfind(form + " 0x", 0) == 0) {
        return static_cast<std::uint16_t>(std::stoul(text.substr(form.size() + 1), nullptr, 16));
      }
    }
  }
  return std::nullopt;
}

// The processor is the judge of every opcode word: run it once from a fixed
// place, with zero extension words and registers cleared, and it must consume
// the bytes the disassembly says, stop exactly where the text says it aborts
// or calls a service, and branch only to the target the text shows.
TEST(DisassemblerSweep, EveryOpcodeAgreesWithTheProcessor) {
  constexpr std::uint16_t kAt = 0x1000;
  cpu::Vm vm;
  unsigned failures = 0;
  for (unsigned op = 0; op <= 0xFFFF && failures < 20; ++op) {
    vm.ResetRegisters();
    vm.line_f_routine = 0;
    vm.Write16(kAt, static_cast<std::uint16_t>(op));
    for (unsigned k = 2; k < 12; ++k) vm.memory[kAt + k] = 0;
    const cpu::Disassembly d = cpu::Disassemble(vm, kAt, services::kServiceNames);
    vm.pc = kAt;
    const RunResult run = RunVm(vm, 1);
    const bool says_abort = d.text.find("<abort>") != std::string::npos;
    const bool says_service = d.text.rfind("service", 0) == 0;
    const std::uint16_t after = static_cast<std::uint16_t>(kAt + d.length);
    const auto target = BranchTarget(d.text);
    bool agrees;
    if (run.stop == Stop::kAbort || says_abort) {
      agrees = run.stop == Stop::kAbort && says_abort;
    } else if (run.stop == Stop::kQuit || run.stop == Stop::kOtherService || says_service) {
      agrees = run.stop != Stop::kLimit && says_service && d.length == 2;
    } else if (target) {
      agrees = vm.pc == *target || vm.pc == after;
    } else {
      agrees = ChangesFlow(d.text) || vm.pc == after;
    }
    if (!agrees) {
      ++failures;
      ADD_FAILURE() << "opcode " << Hex(op) << ": \"" << d.text << "\", length " << d.length
                    << ", processor " << StopName(run.stop) << " at pc " << Hex(vm.pc);
    }
  }
}

}  // namespace
}  // namespace vexal::test
