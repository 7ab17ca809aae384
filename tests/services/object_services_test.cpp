// The object-table and list services on small tables laid out in memory.
#include <gtest/gtest.h>

#include <memory>

#include "services/object_services.h"

namespace vexal::services {
namespace {

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;

class ObjectServicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<cpu::Vm> vm_ = std::make_unique<cpu::Vm>();
  ObjectTableState table_{.base = 0x4000};

  std::uint16_t Record(std::uint16_t object) { return static_cast<std::uint16_t>(table_.base + 14 * object); }
  void SetObject(std::uint16_t object, std::uint8_t byte5, std::uint8_t byte6, std::uint16_t link) {
    vm_->memory[Record(object) + 5] = byte5;
    vm_->memory[Record(object) + 6] = byte6;
    vm_->Write16(static_cast<std::uint16_t>(Record(object) + 8), link);
  }
};

TEST_F(ObjectServicesTest, ObjectAddressClearsBit15) {
  vm_->SetReg(0, 0x12348003);
  vm_->SetReg(kA0, 0xABCD0000);
  ObjectAddress(*vm_, table_);
  EXPECT_EQ(vm_->Reg(0), 0x12340003u);
  EXPECT_EQ(vm_->Reg(kA0), 0xABCD0000u + 0x4000 + 42);  // only the low word
}

TEST_F(ObjectServicesTest, ScanObjectsDown) {
  vm_->Write16(static_cast<std::uint16_t>(Record(3) + 12), 0xC000);  // top bits only: not a stop
  vm_->Write16(static_cast<std::uint16_t>(Record(2) + 12), 0x0001);
  struct Case {
    std::uint16_t first, stop;
    bool found;
    std::uint16_t result;
  };
  for (const Case c : {Case{0, 5, false, 1}, Case{5, 5, true, 5}, Case{4, 9, true, 2}, Case{1, 9, false, 1}}) {
    vm_->SetRegWord(2, c.first);
    vm_->SetRegWord(4, c.stop);
    vm_->ccr = cpu::ccr::C | cpu::ccr::N;
    ScanObjectsDown(*vm_, table_);
    EXPECT_EQ((vm_->ccr & cpu::ccr::C) != 0, c.found) << c.first;
    EXPECT_EQ(vm_->ccr & cpu::ccr::N, cpu::ccr::N) << "other bits stay";
    EXPECT_EQ(vm_->RegWord(2), c.result) << c.first;
  }
}

TEST_F(ObjectServicesTest, FindReachableObjectFollowsChains) {
  SetObject(1, 0, 0, 0);        // link 0: passes even with byte 6 = 0
  SetObject(2, 0, 0, 1);        // a link with byte 6 = 0 fails
  SetObject(3, 0, 0x01, 1);     // a chain to object 1 passes
  SetObject(4, 0, 0x01, 5);
  SetObject(5, 0x01, 0, 0);     // excluded by byte 5: 4 fails through it
  SetObject(6, 0, 0x04, 0);     // excluded by byte 6
  SetObject(7, 0, 0x01, 8);     // 7 and 8 link to each other: never ends
  SetObject(8, 0, 0x01, 7);
  struct Case {
    std::uint16_t first, result;
    bool found;
  };
  for (const Case c : {Case{1, 1, true}, Case{2, 1, true}, Case{3, 3, true}, Case{0x8004, 3, true},
                       Case{6, 3, true}, Case{8, 3, true}}) {
    vm_->SetRegWord(0, c.first);
    vm_->SetRegWord(kA0, 0x1234);
    FindReachableObject(*vm_, table_);
    EXPECT_EQ((vm_->ccr & cpu::ccr::Z) != 0, c.found) << c.first;
    EXPECT_EQ(vm_->RegWord(0), c.result) << c.first;
    EXPECT_EQ(vm_->RegWord(kA0), 0x1234) << c.first;
  }
  SetObject(1, 0x01, 0, 0);
  vm_->SetRegWord(0, 2);
  FindReachableObject(*vm_, table_);
  EXPECT_EQ(vm_->ccr & cpu::ccr::Z, 0);
  EXPECT_EQ(vm_->RegWord(0), 1);
}

TEST_F(ObjectServicesTest, SearchObjectFieldContinuesAfterAFind) {
  vm_->Write16(static_cast<std::uint16_t>(Record(2) + 10), 0x1234);
  vm_->Write16(static_cast<std::uint16_t>(Record(4) + 10), 0x1234);
  vm_->SetRegWord(kA0, static_cast<std::uint16_t>(Record(1) + 10));
  vm_->SetRegWord(3, 1);
  vm_->SetRegWord(4, 5);
  vm_->SetRegByte(5, 1);
  vm_->SetRegWord(2, 0x1234);
  SearchObjectField(*vm_);
  EXPECT_TRUE(vm_->ccr & cpu::ccr::C);
  EXPECT_EQ(vm_->RegWord(3), 3);
  EXPECT_EQ(vm_->RegWord(kA0), Record(3) + 10);
  SearchObjectField(*vm_);
  EXPECT_EQ(vm_->RegWord(3), 5);
  SearchObjectField(*vm_);
  EXPECT_FALSE(vm_->ccr & cpu::ccr::C);
  EXPECT_EQ(vm_->RegWord(3), 5);
  EXPECT_EQ(vm_->RegWord(kA0), Record(5) + 10);

  // Byte order matters in word mode; byte mode compares the first byte.
  vm_->SetRegWord(kA0, static_cast<std::uint16_t>(Record(2) + 10));
  vm_->SetRegWord(3, 2);
  vm_->SetRegWord(4, 2);
  vm_->SetRegWord(2, 0x3412);
  SearchObjectField(*vm_);
  EXPECT_FALSE(vm_->ccr & cpu::ccr::C);
  vm_->SetRegWord(kA0, static_cast<std::uint16_t>(Record(2) + 10));
  vm_->SetRegByte(5, 0);
  vm_->SetRegWord(2, 0x0012);
  SearchObjectField(*vm_);
  EXPECT_TRUE(vm_->ccr & cpu::ccr::C);
}

TEST_F(ObjectServicesTest, ListWalks) {
  const char strings[] = "ab\0\0cde\0";
  std::copy(strings, strings + sizeof strings, vm_->memory.begin() + 0x3000);
  const std::uint8_t words[] = {'g', 'o' | 0x80, 'n' | 0x80, 'l', 'o', 'o', 'k' | 0x80};
  std::copy(words, words + sizeof words, vm_->memory.begin() + 0x3100);

  vm_->SetReg(kA1, 0x00053000);
  vm_->SetRegWord(0, 0);
  SkipStrings(*vm_);
  EXPECT_EQ(vm_->Reg(kA1), 0x00053000u);  // a count of 0 changes nothing
  vm_->SetRegWord(0, 3);
  SkipStrings(*vm_);
  EXPECT_EQ(vm_->Reg(kA1), 0x00053008u);  // the high word stays

  vm_->SetRegWord(kA1, 0x3100);
  vm_->SetRegWord(2, 2);
  SkipWords(*vm_);
  EXPECT_EQ(vm_->RegWord(kA1), 0x3103);
  EXPECT_EQ(vm_->RegWord(2), 0);

  vm_->SetRegWord(kA0, 0x3100);
  vm_->SetRegWord(kA1, 0x3000);
  vm_->SetRegWord(0, 3);
  SkipWordsAndStrings(*vm_);
  EXPECT_EQ(vm_->RegWord(kA0), 0x3107);
  EXPECT_EQ(vm_->RegWord(kA1), 0x3008);
  EXPECT_EQ(vm_->RegWord(0), 0);
}

TEST_F(ObjectServicesTest, WalksEndOnMemoryWithoutAnEnd) {
  // No byte 0 anywhere, the registers included.
  vm_->memory.fill(0x41);
  vm_->SetRegWord(0, 0x0101);
  vm_->SetRegWord(kA1, 0x2121);
  SkipStrings(*vm_);
  EXPECT_EQ(vm_->RegWord(kA1), 0x2121);
  vm_->memory.fill(0x00);  // no byte with bit 7 set
  vm_->SetRegWord(kA1, 0x2000);
  vm_->SetRegWord(2, 0);  // 65,536 words, none of which ends
  SkipWords(*vm_);
  EXPECT_EQ(vm_->RegWord(kA1), 0x2000);
}

TEST_F(ObjectServicesTest, SetObjectTableTakesBaseAndLineFRoutine) {
  ObjectTableState table;
  vm_->SetReg(kA0, 0xFFFF1234);
  vm_->SetReg(cpu::kA0 + 3, 0xFFFF5678);
  SetObjectTable(*vm_, table);
  EXPECT_EQ(table.base, 0x1234);
  EXPECT_EQ(vm_->line_f_routine, 0x5678);
}

}  // namespace
}  // namespace vexal::services
