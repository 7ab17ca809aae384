// The effective-address decoder through assembled moves: each mode's
// locator, extension words and side effects, and the abort.
#include <gtest/gtest.h>

#include "support/test_program.h"

namespace vexal::test {
namespace {

// Each test prepares a labelled snippet, seeds registers and memory, runs it to its quit and
// checks what changed. Registers lie at the bottom of the memory the image is loaded into, so
// seeding comes after Prepare. A test that runs two snippets reuses one Vm and calls Prepare
// before each.
class AddressingTest : public ::testing::Test {
 protected:
  TestProgram program_{"addressing"};
  cpu::Vm vm_;

  void Prepare(std::string_view label) {
    LoadImage(vm_, program_.image());
    vm_.pc = program_.Symbol(label);
  }
  // ASSERT_EQ leaves only this helper when the stop is wrong; the calling test still goes on to
  // its own checks.
  void RunToQuit() {
    const RunResult result = RunVm(vm_);
    ASSERT_EQ(result.stop, Stop::kQuit) << StopName(result.stop);
  }
};

// A byte through A7 moves it by two, and the byte lies at the lower of the two addresses. Both
// runs start with A7 at 0xFFEF: postincrement reads there and ends at 0xFFF1, predecrement writes
// at 0xFFED.
TEST_F(AddressingTest, StackPointerMovesByTwoForBytes) {
  Prepare("a7_byte_postincrement");
  vm_.memory[0xFFEF] = 0x42;
  RunToQuit();
  EXPECT_EQ(vm_.Reg(cpu::kA7), 0xFFF1u);
  EXPECT_EQ(vm_.RegByte(0), 0x42);

  Prepare("a7_byte_predecrement");
  vm_.SetReg(1, 0x99);
  RunToQuit();
  EXPECT_EQ(vm_.Reg(cpu::kA7), 0xFFEDu);
  EXPECT_EQ(vm_.memory[0xFFED], 0x99);
}

TEST_F(AddressingTest, OtherRegistersStepBySize) {
  Prepare("a3_byte_postincrement");
  vm_.SetReg(cpu::kA0 + 3, 0x1000);
  RunToQuit();
  EXPECT_EQ(vm_.Reg(cpu::kA0 + 3), 0x1001u);

  Prepare("a3_long_postincrement");
  vm_.SetReg(cpu::kA0 + 3, 0x1000);
  vm_.Write32(0x1000, 0xCAFEF00D);
  RunToQuit();
  EXPECT_EQ(vm_.Reg(cpu::kA0 + 3), 0x1004u);
  EXPECT_EQ(vm_.Reg(0), 0xCAFEF00Du);
}

// The increment is a full 32-bit add, 0x0000FFFF + 2 = 0x00010001, while operand addresses wrap at
// 16 bits. The word's high byte 0xAB comes from 0xFFFF and its low byte 0xCD from 0x0000.
TEST_F(AddressingTest, PostincrementCarriesIntoUpperWordWhileLocatorWraps) {
  Prepare("postincrement_wraps");
  vm_.SetReg(cpu::kA0, 0x0000FFFF);
  vm_.memory[0xFFFF] = 0xAB;
  // The word's low byte is at 0x0000, the top byte of D0 itself.
  vm_.SetReg(0, 0xCD000000);
  RunToQuit();
  EXPECT_EQ(vm_.Reg(cpu::kA0), 0x00010001u);
  EXPECT_EQ(vm_.RegWord(0), 0xABCD);
}

TEST_F(AddressingTest, PcRelativeCountsFromTheExtensionWord) {
  Prepare("pc_relative");
  RunToQuit();
  EXPECT_EQ(vm_.RegWord(0), 0x1234);

  Prepare("pc_indexed");
  vm_.SetReg(1, 0x00010002);  // only the low word of the index counts
  RunToQuit();
  EXPECT_EQ(vm_.RegByte(0), 0x33);
}

TEST_F(AddressingTest, AbsoluteLongIgnoresItsHighWord) {
  Prepare("absolute_long");
  vm_.memory[0x2345] = 0x5E;
  RunToQuit();
  EXPECT_EQ(vm_.RegByte(0), 0x5E);
  // Two bytes of opcode, four of address and two of quit make 8, so this fails if either address
  // word is not consumed.
  EXPECT_EQ(vm_.pc, program_.Symbol("absolute_long") + 8);
}

TEST_F(AddressingTest, ImmediatesLieInTheInstructionStream) {
  Prepare("immediate_byte");
  vm_.SetReg(0, 0x11223344);
  RunToQuit();
  // Only the low byte of D0 may change; the upper three keep 0x112233.
  EXPECT_EQ(vm_.Reg(0), 0x1122335Au);

  Prepare("immediate_long");
  RunToQuit();
  EXPECT_EQ(vm_.Reg(0), 0x12345678u);
  EXPECT_EQ(vm_.pc, program_.Symbol("immediate_long") + 8);
}

// The destination starts at 0xFFFE, so the last two of its four bytes wrap to 0x0000 and 0x0001,
// the upper word of D0.
TEST_F(AddressingTest, LongOperandWrapsIntoTheRegisterFile) {
  Prepare("long_wraps_into_d0");
  vm_.SetReg(cpu::kA0, 0xFFFE);
  vm_.SetReg(1, 0xA1B2C3D4);
  RunToQuit();
  EXPECT_EQ(vm_.memory[0xFFFE], 0xA1);
  EXPECT_EQ(vm_.memory[0xFFFF], 0xB2);
  EXPECT_EQ(vm_.Reg(0) >> 16, 0xC3D4u);
}

// The source takes displacement 2 (0x2002) and the destination 4 (0x3004). Decoded in the other
// order, the move would read 0x2004 and write 0x3002, and 0xBEEF would not arrive.
TEST_F(AddressingTest, SourceExtensionWordIsReadFirst) {
  Prepare("source_words_first");
  vm_.SetReg(cpu::kA0, 0x2000);
  vm_.SetReg(cpu::kA0 + 1, 0x3000);
  vm_.Write16(0x2002, 0xBEEF);
  RunToQuit();
  EXPECT_EQ(vm_.Read16(0x3004), 0xBEEF);
}

TEST_F(AddressingTest, BriefExtensionIndexUsesTheLowWord) {
  Prepare("indexed");
  vm_.SetReg(cpu::kA0, 0x2000);
  vm_.SetReg(1, 0xFFFF0010);      // word index 0x0010
  vm_.SetReg(cpu::kA0 + 2, 0x00050020);  // long index, low word 0x0020
  // 0x2000 + 0x0010 leaves a displacement of 1; below, 0x2000 + 0x0020 leaves -1, so the
  // displacement byte must be sign-extended.
  vm_.memory[0x2011] = 0x61;
  vm_.memory[0x201F] = 0x62;
  RunToQuit();
  EXPECT_EQ(vm_.RegByte(0), 0x61);
  EXPECT_EQ(vm_.RegByte(2), 0x62);
}

// D2 ends in 0x04, not 0x77, because the long copies D1 before the byte write changes it.
TEST_F(AddressingTest, RegistersAreMemory) {
  Prepare("register_as_memory");
  vm_.SetReg(1, 0x01020304);
  vm_.SetReg(2, 0xAAAAAAAA);
  RunToQuit();
  EXPECT_EQ(vm_.Reg(2), 0x01020304u);  // a long at 0x0008 is D2
  EXPECT_EQ(vm_.Reg(1), 0x01020377u);  // a byte at 0x0007 is D1.b
}

// The aborting instruction itself is counted, hence one instruction. RunToQuit would not do here,
// as it insists on a quit.
TEST_F(AddressingTest, ModesThatDoNotExistAbort) {
  for (const char* label : {"abort_mode_7_5", "abort_mode_7_7"}) {
    Prepare(label);
    const RunResult result = RunVm(vm_);
    EXPECT_EQ(result.stop, Stop::kAbort) << label;
    EXPECT_EQ(result.instructions, 1u) << label;
  }
}

}  // namespace
}  // namespace vexal::test
