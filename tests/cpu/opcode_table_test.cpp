// The opcode map covers every first byte exactly once, and OpcodeTable, which
// has one entry per pair of first bytes, can follow it.
#include <gtest/gtest.h>

#include <map>

#include "cpu/opcode_map.h"
#include "cpu/opcode_table.h"

namespace vexal::cpu {
namespace {

TEST(OpcodeMap, RowsCoverEveryFirstByteOnceInOrder) {
  unsigned next = 0;
  for (const OpcodeMapRow& row : kOpcodeMap) {
    EXPECT_EQ(row.first, next) << "a gap or an overlap before the row of 0x" << std::hex << unsigned(row.first)
                               << " (" << row.name << ")";
    EXPECT_LE(row.first, row.last) << row.name;
    EXPECT_FALSE(row.name.empty()) << "the row of 0x" << std::hex << unsigned(row.first);
    next = row.last + 1u;
  }
  EXPECT_EQ(next, 0x100u);
}

TEST(OpcodeMap, EachFamilyHasOneName) {
  for (const OpcodeMapRow& row : kOpcodeMap) {
    EXPECT_EQ(FamilyOf(row.first), row.family);
    EXPECT_EQ(FamilyOf(row.last), row.family);
    EXPECT_EQ(FamilyName(row.family), row.name) << "first byte 0x" << std::hex << unsigned(row.first);
  }
}

// The two first bytes of a pair share an OpcodeTable entry, the handler of
// the even byte's family. Only in lines 0 and 4 does the odd byte belong to
// another family, and there that handler runs it on bit 8: as a dynamic bit
// instruction in line 0, as LEA in line 4. (That it runs it alike is the
// predecoded handlers' test, which compares every opcode word.)
TEST(OpcodeMap, PairsShareAFamilyWhereOpcodeTableNeedsIt) {
  for (unsigned even = 0; even < 0x100; even += 2) {
    const Family odd_family = FamilyOf(even + 1);
    if (FamilyOf(even) == odd_family) continue;
    const unsigned line = even >> 4;
    const bool handed_on = (line == 0x0 && odd_family == Family::kDynamicBit) ||
                           (line == 0x4 && odd_family == Family::kLea);
    EXPECT_TRUE(handed_on) << "first bytes 0x" << std::hex << even << " and 0x" << even + 1
                           << " share an OpcodeTable entry but not a family";
  }
}

// A family given another's handler would run the wrong instructions for a
// whole row of the map.
TEST(OpcodeTable, EachFamilyHasAHandlerOfItsOwn) {
  static_assert(OpcodeTable.size() == 128);
  std::map<Handler, Family> families_of;
  for (const OpcodeMapRow& row : kOpcodeMap) {
    const Handler handler = GenericHandler(row.family);
    ASSERT_NE(handler, nullptr) << row.name;
    const Family first_with_it = families_of.emplace(handler, row.family).first->second;
    EXPECT_EQ(first_with_it, row.family) << row.name << " has the handler of " << FamilyName(first_with_it);
  }
}

}  // namespace
}  // namespace vexal::cpu
