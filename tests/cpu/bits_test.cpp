// BTST, BCHG, BCLR and BSET. On a data register the bit number is taken
// modulo 32; on anything else, an address register included, the operand is
// one byte and the bit number is taken modulo 8. Z reports the bit before the
// change and no other CCR bit moves.
#include <gtest/gtest.h>

#include "arithmetic_logic_case.h"

namespace vexal::test {
namespace {

class BitsTest : public ::testing::Test {
 protected:
  TestProgram program_{"bits"};

  void Expect(std::initializer_list<InstructionCase> cases) {
    for (const InstructionCase& c : cases) ExpectCase(program_, c);
  }
};

TEST_F(BitsTest, StaticFormTakesTheBitNumberBeforeTheEaWords) {
  Expect({
      {"btst_static_register", {D(0, 0x00000008)}, 0xFF, {}, 0xFB},
      {"btst_static_register", {D(0, 0xFFFFFFF7)}, 0x00, {}, 0x04},
      {"bset_static_register", {D(0, 0x12345600)}, 0x00, {D(0, 0x12345602)}, 0x04},
      {"bchg_static_register", {D(0, 0x00000000)}, 0x1B, {D(0, 0x80000000)}, 0x1F},
      {"bclr_static_register", {D(0, 0xFFFFFFFF)}, 0xFF, {D(0, 0xFFFF7FFF)}, 0xFB},
      {"bset_static_memory", {A(0, 0x3000), Byte(0x3000, 0x00)}, 0x00, {Byte(0x3000, 0x02)}, 0x04},
      {"bset_static_displacement", {A(0, 0x3000), Byte(0x3004, 0x04)}, 0xFF, {}, 0xFB},
      {"bchg_static_memory", {A(0, 0x3000), Byte(0x3000, 0x20)}, 0xFF, {Byte(0x3000, 0x00)}, 0xFB},
      {"bchg_static_memory", {A(0, 0x3000), Byte(0x3000, 0x00)}, 0x00, {Byte(0x3000, 0x20)}, 0x04},
      {"bchg_static_twice", {A(0, 0x3000), Byte(0x3000, 0x20)}, 0x00, {}, 0x04},
  });
}

TEST_F(BitsTest, DynamicFormTakesTheBitNumberFromARegister) {
  Expect({
      {"btst_dynamic_register", {D(0, 0x00000008), D(1, 35)}, 0x04, {}, 0x00},
      {"bclr_dynamic_register", {D(0, 0xFFFFFFFF), D(1, 0x00000020)}, 0x00, {D(0, 0xFFFFFFFE)}, 0x00},
      {"bset_dynamic_memory", {A(0, 0x3000), Byte(0x3000, 0x00), D(1, 0x0000000F)}, 0x1B,
       {Byte(0x3000, 0x80)}, 0x1F},
      {"bchg_dynamic_predecrement", {A(0, 0x3001), Byte(0x3000, 0x01), D(1, 0xFFFFFF08)}, 0xFF,
       {A(0, 0x3000), Byte(0x3000, 0x00)}, 0xFB},
      {"btst_dynamic_immediate", {D(1, 4)}, 0x00, {}, 0x04},
      {"btst_dynamic_immediate", {D(1, 3)}, 0xFF, {}, 0xFB},
      // First byte 0x0E takes its bit number from D7, like 0x0F.
      {"bset_dynamic_d7", {D(0, 0x00000000), D(7, 4)}, 0x00, {D(0, 0x00000010)}, 0x04},
  });
}

// The bit numbers are chosen so that taking them modulo 32 on the whole
// address register would test or change another bit.
TEST_F(BitsTest, MovepEncodingsWorkOnTheAddressRegistersLowByte) {
  Expect({
      {"movep_w_to_register", {A(0, 0x3000), A(1, 0x12343002), D(0, 9)}, 0xFF, {A(0, 0x3001)}, 0xFB},
      {"movep_l_to_register", {A(0, 0x3000), A(1, 0x12343000), D(0, 12)}, 0x00,
       {A(0, 0x3001), A(1, 0x12343010)}, 0x04},
      {"movep_w_to_memory", {A(0, 0x3000), A(1, 0x000030FF), D(0, 10)}, 0xFF,
       {A(0, 0x3001), A(1, 0x000030FB)}, 0xFB},
      {"movep_l_to_memory", {A(0, 0x3000), A(1, 0x00003000), D(0, 15)}, 0x00,
       {A(0, 0x3001), A(1, 0x00003080)}, 0x04},
  });
}

TEST_F(BitsTest, AddressingModesThatDoNotExistAbort) {
  ExpectAbort(program_, "abort_static_bit");
  ExpectAbort(program_, "abort_dynamic_bit");
}

}  // namespace
}  // namespace vexal::test
