// The object-table and list services on small tables laid out in memory,
// and on crafted and random memories against the services done step by
// step, one byte or one record at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "services/object_services.h"

namespace vexal::services {
namespace {

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr std::uint32_t kAddressSpace = 0x10000;

// The services as their steps read, one byte or one record at a time. Each
// spends one step of `budget` a byte or a record and gives up, returning
// false with the machine half done, when the budget runs out.
namespace reference {

bool IsStringEnd(std::uint8_t byte) { return byte == 0; }
bool IsWordEnd(std::uint8_t byte) { return (byte & 0x80) != 0; }

enum class Walk { kDone, kNoEnd, kOutOfSteps };

// Moves `at` just past the `count`-th end, lowering the count at each end;
// a whole lap without an end means there is none.
Walk PastEnds(const cpu::Vm& vm, std::uint16_t& at, std::uint32_t count, bool (*is_end)(std::uint8_t),
              std::uint64_t& budget) {
  std::uint16_t p = at;
  std::uint32_t since_end = 0;
  for (;;) {
    if (budget-- == 0) return Walk::kOutOfSteps;
    const std::uint8_t byte = vm.memory[p];
    p = static_cast<std::uint16_t>(p + 1);
    if (!is_end(byte)) {
      if (++since_end == kAddressSpace) return Walk::kNoEnd;
      continue;
    }
    since_end = 0;
    if (--count == 0) {
      at = p;
      return Walk::kDone;
    }
  }
}

bool SkipStrings(cpu::Vm& vm, std::uint64_t budget) {
  const std::uint16_t count = vm.RegWord(0);
  if (count == 0) return true;
  std::uint16_t at = vm.RegWord(kA1);
  const Walk walk = PastEnds(vm, at, count, IsStringEnd, budget);
  vm.SetRegWord(kA1, at);
  return walk != Walk::kOutOfSteps;
}

bool SkipWords(cpu::Vm& vm, std::uint64_t budget) {
  const std::uint32_t count = vm.RegWord(2) == 0 ? kAddressSpace : vm.RegWord(2);
  std::uint16_t at = vm.RegWord(kA1);
  const Walk walk = PastEnds(vm, at, count, IsWordEnd, budget);
  vm.SetRegWord(kA1, at);
  vm.SetRegWord(2, 0);
  return walk != Walk::kOutOfSteps;
}

// Round by round, one word and one string each round.
bool SkipWordsAndStrings(cpu::Vm& vm, std::uint64_t budget) {
  std::uint32_t rounds = vm.RegWord(0) == 0 ? kAddressSpace : vm.RegWord(0);
  const std::uint16_t words_start = vm.RegWord(kA0);
  const std::uint16_t strings_start = vm.RegWord(kA1);
  std::uint16_t words = words_start;
  std::uint16_t strings = strings_start;
  for (; rounds != 0; --rounds) {
    const Walk word = PastEnds(vm, words, 1, IsWordEnd, budget);
    const Walk string = PastEnds(vm, strings, 1, IsStringEnd, budget);
    if (word == Walk::kOutOfSteps || string == Walk::kOutOfSteps) return false;
    if (word == Walk::kNoEnd || string == Walk::kNoEnd) {  // neither moves
      words = words_start;
      strings = strings_start;
      break;
    }
  }
  vm.SetRegWord(kA0, words);
  vm.SetRegWord(kA1, strings);
  vm.SetRegWord(0, 0);
  return true;
}

// Each object from the first down, each with its whole chain followed
// afresh; a chain of more looks than there are objects has looped.
bool FindReachableObject(cpu::Vm& vm, const ObjectTableState& table, std::uint64_t budget) {
  const std::uint16_t caller_a0 = vm.RegWord(kA0);
  auto i = static_cast<std::uint16_t>(vm.RegWord(0) & 0x7FFF);
  for (;;) {
    bool passes = false;
    std::uint16_t j = i;
    for (std::uint32_t looks = 0; looks <= kAddressSpace; ++looks) {
      if (budget-- == 0) return false;
      const auto record = static_cast<std::uint16_t>(table.base + 14 * j);
      vm.SetRegWord(kA0, record);
      const std::uint8_t flags = vm.memory[static_cast<std::uint16_t>(record + 5)];
      const std::uint8_t kind = vm.memory[static_cast<std::uint16_t>(record + 6)];
      if ((flags & 0x01) != 0 || (kind & 0xCC) != 0) break;
      const std::uint16_t link = vm.Read16(static_cast<std::uint16_t>(record + 8));
      if (link == 0) {
        passes = true;
        break;
      }
      if (kind == 0) break;
      j = link;
    }
    if (passes) {
      vm.ccr |= cpu::ccr::Z;
      vm.SetRegWord(0, i);
      vm.SetRegWord(kA0, caller_a0);
      return true;
    }
    i = static_cast<std::uint16_t>(i - 1);
    if (i == 0) {
      vm.ccr = static_cast<std::uint8_t>(vm.ccr & ~cpu::ccr::Z);
      vm.SetRegWord(0, 1);
      vm.SetRegWord(kA0, caller_a0);
      return true;
    }
  }
}

}  // namespace reference

// Where two machines differ, for a failure message; empty when they agree.
std::string Difference(const cpu::Vm& got, const cpu::Vm& want) {
  if (got.ccr != want.ccr) return "CCR " + std::to_string(got.ccr) + " want " + std::to_string(want.ccr);
  for (std::uint32_t a = 0; a < kAddressSpace; ++a) {
    if (got.memory[a] != want.memory[a]) {
      return "byte " + std::to_string(a) + " is " + std::to_string(got.memory[a]) + " want " +
             std::to_string(want.memory[a]);
    }
  }
  return "";
}

// The steps the reference may take on a crafted case: 64 laps.
// The cases that would need more have their results written out alone.
constexpr std::uint64_t kCraftedSteps = std::uint64_t{1} << 22;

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

enum class ListService { kStrings, kWords, kWordsAndStrings };

// A crafted memory: `fill` everywhere, then `bytes` over it, then the
// registers, whose bytes are memory too and may be ends themselves.
struct ListCase {
  const char* name;
  ListService service;
  std::uint8_t fill;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> bytes;
  std::uint32_t count;  // D0 for SkipStrings and SkipWordsAndStrings, D2 for SkipWords
  std::uint32_t a0, a1;
  std::uint16_t want_a0, want_a1;  // A0.w matters to SkipWordsAndStrings only
};

unsigned CountRegister(ListService service) { return service == ListService::kWords ? 2 : 0; }

void RunList(ListService service, cpu::Vm& vm) {
  switch (service) {
    case ListService::kStrings: return SkipStrings(vm);
    case ListService::kWords: return SkipWords(vm);
    case ListService::kWordsAndStrings: return SkipWordsAndStrings(vm);
  }
}

bool RunReferenceList(ListService service, cpu::Vm& vm, std::uint64_t budget) {
  switch (service) {
    case ListService::kStrings: return reference::SkipStrings(vm, budget);
    case ListService::kWords: return reference::SkipWords(vm, budget);
    case ListService::kWordsAndStrings: return reference::SkipWordsAndStrings(vm, budget);
  }
  return false;
}

TEST(ObjectServicesCraftedTest, ListWalks) {
  using enum ListService;
  const std::vector<std::pair<std::uint16_t, std::uint8_t>> two_word_ends = {{0x9000, 0x80}, {0xD000, 0x80}};
  const ListCase cases[] = {
      {"a count of 0 leaves A1", kStrings, 0x41, {{0x3010, 0}}, 0x41410000, 0x41414141, 0x41413011, 0, 0x3011},
      {"a count of 1 at a byte 0 moves one", kStrings, 0x41, {{0x3010, 0}}, 0x41410001, 0x41414141, 0x41413010, 0,
       0x3011},
      {"two strings", kStrings, 0x41, {{0x3012, 0}, {0x3015, 0}}, 0x41410002, 0x41414141, 0x41413010, 0, 0x3016},
      {"no byte 0 anywhere", kStrings, 0x41, {}, 0x41414141, 0x41414141, 0x41413010, 0, 0x3010},
      {"the count's own byte 0, met once a lap", kStrings, 0x41, {}, 0x41410003, 0x41414141, 0x41413010, 0, 0x0003},
      {"one byte 0, 16,643 laps", kStrings, 0x41, {{0x2000, 0}}, 0x41414103, 0x41414141, 0x41412001, 0, 0x2001},
      {"on past 0xFFFF to the count's byte 0", kStrings, 0x41, {}, 0x41410001, 0x41414141, 0x4141FFF0, 0, 0x0003},
      {"a byte 0 at 0xFFFF", kStrings, 0x41, {{0xFFFF, 0}}, 0x41410001, 0x41414141, 0x4141FFF0, 0, 0x0000},
      // 32,767 laps and a half.
      {"65,535 strings over two", kStrings, 0x41, {{0x8000, 0}, {0xC000, 0}}, 0x4141FFFF, 0x41414141, 0x41414141, 0,
       0x8001},
      // Every byte 0 but the count's and A1's own: 65,532 a lap.
      {"65,535 strings in memory full of them", kStrings, 0x00, {}, 0x0000FFFF, 0, 0x00001111, 0, 0x1114},

      // 32,768 laps.
      {"a count of 0 counts 65,536 words", kWords, 0x41, two_word_ends, 0x41410000, 0x41414141, 0x41414141, 0,
       0xD001},
      {"a count of 1 at a word end moves one", kWords, 0x41, {{0x3010, 0xC1}}, 0x41410001, 0x41414141, 0x41413010, 0,
       0x3011},
      {"no word end anywhere", kWords, 0x00, {}, 0, 0, 0x00002000, 0, 0x2000},
      {"one word end, met once a lap", kWords, 0x41, {{0x2FFF, 0x80}}, 0x41410003, 0x41414141, 0x41413000, 0, 0x3000},
      {"one word end, 32,639 laps", kWords, 0x41, {{0x2FFF, 0x80}}, 0x41417F7F, 0x41414141, 0x41413000, 0, 0x3000},
      // Every byte a word end but the count's and A1's own: 65,532 a lap.
      {"memory full of word ends", kWords, 0xFF, {}, 0xFFFF0003, 0xFFFFFFFF, 0xFFFF7F7F, 0, 0x7F82},
      {"65,536 words in memory full of them", kWords, 0xFF, {}, 0xFFFF0000, 0xFFFFFFFF, 0xFFFF7F7F, 0, 0x7F83},
      {"a word end at 0xFFFF", kWords, 0x41, {{0xFFFF, 0x80}}, 0x41410001, 0x41414141, 0x4141FFF0, 0, 0x0000},
      // The count's own bytes 0xFF are the third and fourth word ends.
      {"65,535 words over four, two in D2", kWords, 0x41, two_word_ends, 0x4141FFFF, 0x41414141, 0x41414141, 0,
       0x000B},

      {"a string list without a byte 0: neither moves", kWordsAndStrings, 0x41, {{0x3101, 0x80}}, 0x41410102,
       0x41413101, 0x41413010, 0x3101, 0x3010},
      {"a word list without an end: neither moves", kWordsAndStrings, 0x41, {{0x3012, 0}}, 0x41410102, 0x41413101,
       0x41413010, 0x3101, 0x3010},
      // The word list's one end is met once a round; the strings' four ends
      // are the three placed and the high byte of the count.
      {"each list moves the whole count", kWordsAndStrings, 0x41, {{0x3100, 0x80}, {0x3012, 0}, {0x3015, 0}, {0x3020, 0}},
       0x41410005, 0x41413101, 0x41413010, 0x3101, 0x3013},
      // The count of 0 is the string list's two bytes 0.
      {"a count of 0 counts 65,536 rounds", kWordsAndStrings, 0x41, two_word_ends, 0x41410000, 0x41414141, 0x41414141,
       0xD001, 0x0004},
      {"a count of 1", kWordsAndStrings, 0x41, {{0x3100, 'g'}, {0x3101, 'o' | 0x80}, {0x3010, 'a'}, {0x3011, 'b'}, {0x3012, 0}},
       0x41410001, 0x41413100, 0x41413010, 0x3102, 0x3013},
  };
  auto vm = std::make_unique<cpu::Vm>();
  auto want = std::make_unique<cpu::Vm>();
  for (const ListCase& c : cases) {
    vm->memory.fill(c.fill);
    for (const auto& [address, byte] : c.bytes) vm->memory[address] = byte;
    vm->SetReg(CountRegister(c.service), c.count);
    vm->SetReg(kA0, c.a0);
    vm->SetReg(kA1, c.a1);
    vm->ccr = 0x1F;
    *want = *vm;
    want->SetRegWord(kA1, c.want_a1);
    if (c.service == kWordsAndStrings) want->SetRegWord(kA0, c.want_a0);
    if (c.service != kStrings) want->SetRegWord(CountRegister(c.service), 0);

    auto reference = std::make_unique<cpu::Vm>(*vm);
    RunList(c.service, *vm);
    EXPECT_EQ(Difference(*vm, *want), "") << c.name;
    if (RunReferenceList(c.service, *reference, kCraftedSteps)) {
      EXPECT_EQ(Difference(*reference, *want), "") << c.name;
    }
  }
}

struct ObjectRecord {
  std::uint16_t number;
  std::uint8_t byte5, byte6;
  std::uint16_t link;
};

// A crafted table: `fill` everywhere, then the records, then D0 and A0.
struct ReachCase {
  const char* name;
  std::uint8_t fill;
  std::uint16_t base;
  std::vector<ObjectRecord> records;
  std::uint32_t d0, a0;
  bool found;
  std::uint16_t want_d0;
};

std::vector<ObjectRecord> Records(std::uint16_t first, std::uint16_t last, std::uint8_t byte6, int link_offset) {
  std::vector<ObjectRecord> records;
  for (std::uint32_t j = first; j <= last; ++j) {
    records.push_back({static_cast<std::uint16_t>(j), 0, byte6, static_cast<std::uint16_t>(static_cast<int>(j) + link_offset)});
  }
  return records;
}

TEST(ObjectServicesCraftedTest, FindReachableObject) {
  std::vector<ObjectRecord> long_chain = Records(2, 300, 0x02, -1);
  long_chain.push_back({1, 0, 0x31, 0});
  const ReachCase cases[] = {
      {"a record that links to itself fails, the one below passes", 0x00, 0x4000, {{5, 0, 0x01, 5}}, 5, 0x12345678,
       true, 4},
      {"records that link to themselves all the way down", 0x01, 0x4000, Records(1, 40, 0x01, 0), 40, 0, false, 1},
      // Every byte 0x12: every link is object 0x1212, which links to itself.
      // The odd base keeps each link word off the zero bytes of D0.
      {"every chain runs into a loop, from 32,767", 0x12, 0x0001, {}, 0x12127FFF, 0x12121212, false, 1},
      {"every chain runs into a loop, from 0", 0x12, 0x0001, {}, 0x12120000, 0x12121212, false, 1},
      {"a loop of three and a chain into it",
       0x01,
       0x4000,
       {{8, 0, 0, 0}, {9, 0, 0x01, 10}, {10, 0, 0x01, 11}, {11, 0, 0x01, 12}, {12, 0, 0x01, 10}},
       12,
       0,
       true,
       8},
      {"a chain of 300 down to a link of 0", 0x01, 0x4000, long_chain, 300, 0, true, 300},
      {"chains that meet ones already known to fail",
       0x01,
       0x4000,
       {{20, 0, 1, 15}, {15, 0, 1, 16}, {16, 1, 1, 0}, {19, 0, 1, 15}, {18, 0, 1, 17}, {17, 0, 1, 1}, {1, 0, 0, 0}},
       20,
       0,
       true,
       18},
      {"a first number of 0 examines object 0", 0x01, 0x4000, {{0, 0, 0, 0}}, 0, 0, true, 0},
      {"and then goes on from 65,535", 0x01, 0x4000, {{65535, 0, 0, 0}}, 0, 0, true, 65535},
      {"bit 15 of the first number is ignored", 0x01, 0x4000, {{3, 0, 0, 0}}, 0x8003, 0, true, 3},
      // Record 1 at 0xFFF7: its link word is the bytes at 0xFFFF and 0x0000,
      // the top byte of D0.
      {"a link word that runs on into D0, 0", 0x01, 0xFFE9, {{1, 0, 0x01, 0}}, 0x00000001, 0, true, 1},
      {"a link word that runs on into D0, object 5", 0x01, 0xFFE9, {{1, 0, 0x01, 0}}, 0x05000001, 0, false, 1},
      // Record 1 at 0x1A: byte 6 is the top byte of A0 and its link A0.w,
      // which holds 0x001A while the record is read.
      {"a record over A0 reads its own address as its link", 0x00, 0x000C, {}, 1, 0, false, 1},
      // Record 1 at 0x1D: its byte 6 is the low byte of A0.w, 0x1D.
      {"a record over A0 reads its own address as byte 6", 0x00, 0x000F, {}, 1, 0, false, 1},
      // Record 2 at 0x28 links to record 1 at 0x1A, whose link is 0x001A.
      {"a chain through a record over A0", 0x00, 0x000C, {{2, 0, 0x01, 1}, {26, 0, 0, 0}}, 2, 0x01000000, true, 2},
  };
  auto vm = std::make_unique<cpu::Vm>();
  auto want = std::make_unique<cpu::Vm>();
  for (const ReachCase& c : cases) {
    const ObjectTableState table{.base = c.base};
    vm->memory.fill(c.fill);
    for (const ObjectRecord& r : c.records) {
      const auto record = static_cast<std::uint16_t>(c.base + 14 * r.number);
      vm->memory[static_cast<std::uint16_t>(record + 5)] = r.byte5;
      vm->memory[static_cast<std::uint16_t>(record + 6)] = r.byte6;
      vm->Write16(static_cast<std::uint16_t>(record + 8), r.link);
    }
    vm->SetReg(0, c.d0);
    vm->SetReg(kA0, c.a0);
    vm->ccr = c.found ? 0x1B : 0x1F;  // Z the other way from the result
    *want = *vm;
    want->ccr = c.found ? 0x1F : 0x1B;
    want->SetRegWord(0, c.want_d0);

    auto reference = std::make_unique<cpu::Vm>(*vm);
    FindReachableObject(*vm, table);
    EXPECT_EQ(Difference(*vm, *want), "") << c.name;
    if (reference::FindReachableObject(*reference, table, kCraftedSteps)) {
      EXPECT_EQ(Difference(*reference, *want), "") << c.name;
    }
  }
}

// The steps the reference may take on a random case, whose counts are
// kept to a few dozen laps; running out fails the case.
constexpr std::uint64_t kRandomSteps = std::uint64_t{1} << 27;
constexpr unsigned kRandomMemories = 300;

std::uint32_t CountEnds(const cpu::Vm& vm, bool (*is_end)(std::uint8_t)) {
  std::uint32_t ends = 0;
  for (const std::uint8_t byte : vm.memory) ends += is_end(byte) ? 1 : 0;
  return ends;
}

TEST(ObjectServicesRandomTest, ListWalksMatchTheWalkByteByByte) {
  auto vm = std::make_unique<cpu::Vm>();
  auto reference = std::make_unique<cpu::Vm>();
  for (unsigned seed = 0; seed < kRandomMemories; ++seed) {
    std::mt19937 random(seed);
    const auto end_byte = [&] { return static_cast<std::uint8_t>(random() % 2 ? 0x00 : 0x80 | random()); };
    switch (seed % 4) {
      case 0:  // any bytes
        for (std::uint8_t& byte : vm->memory) byte = static_cast<std::uint8_t>(random());
        break;
      case 1:  // a few ends, or none
        vm->memory.fill(0x41);
        for (unsigned n = random() % 5; n != 0; --n) vm->memory[random() % kAddressSpace] = end_byte();
        break;
      case 2:  // nearly all ends
        for (std::uint8_t& byte : vm->memory) byte = random() % 8 ? end_byte() : 0x41;
        break;
      default:  // ends at a regular spacing, or just one
        vm->memory.fill(0x41);
        for (std::uint32_t a = random() % 64, step = 1 + random() % (random() % 2 ? 3000 : 0x10000); a < kAddressSpace;
             a += step) {
          vm->memory[a] = end_byte();
        }
        break;
    }
    const auto service = static_cast<ListService>(random() % 3);
    // With the few ends of the filled memories, registers of bytes that
    // end nothing keep them few.
    const std::uint32_t no_ends = seed % 2 == 1 ? 0x7F7F7F7F : 0xFFFFFFFF;
    const std::uint32_t no_zeros = seed % 2 == 1 ? 0x01010101 : 0;
    for (const unsigned r : {0u, 2u, kA0, kA1}) {
      vm->SetReg(r, (static_cast<std::uint32_t>(random()) & no_ends) | no_zeros);
    }
    vm->ccr = static_cast<std::uint8_t>(random());
    // Few ends make many laps: keep those counts to a few dozen laps. The
    // count's own bytes may be ends, so the ends are counted once it is set.
    const auto fewest_ends = [&] {
      const std::uint32_t strings = CountEnds(*vm, reference::IsStringEnd);
      const std::uint32_t words = CountEnds(*vm, reference::IsWordEnd);
      if (service == ListService::kStrings) return strings;
      return service == ListService::kWords ? words : std::min(strings, words);
    };
    // A count of 0, 65,535 or 1 one time in eight each, else any.
    const std::uint32_t special[] = {0, 0xFFFF, 1};
    const unsigned pick = random() % 8;
    std::uint32_t count = pick < std::size(special) ? special[pick] : random() % kAddressSpace;
    for (;;) {
      vm->SetRegWord(CountRegister(service), static_cast<std::uint16_t>(count));
      const std::uint32_t ends = fewest_ends();
      const std::uint32_t entries = count == 0 && service != ListService::kStrings ? kAddressSpace : count;
      if (ends == 0 || entries / ends <= 32) break;
      count = 1 + entries % (32 * ends);
    }
    *reference = *vm;
    RunList(service, *vm);
    ASSERT_TRUE(RunReferenceList(service, *reference, kRandomSteps)) << "seed " << seed;
    EXPECT_EQ(Difference(*vm, *reference), "") << "seed " << seed << " service " << static_cast<int>(service);
  }
}

TEST(ObjectServicesRandomTest, FindReachableObjectMatchesEveryChainFollowedAfresh) {
  auto vm = std::make_unique<cpu::Vm>();
  auto reference = std::make_unique<cpu::Vm>();
  for (unsigned seed = 0; seed < kRandomMemories; ++seed) {
    std::mt19937 random(seed);
    ObjectTableState table{.base = static_cast<std::uint16_t>(random())};
    std::uint16_t first = static_cast<std::uint16_t>(random());
    if (seed % 2 == 0) {
      for (std::uint8_t& byte : vm->memory) byte = static_cast<std::uint8_t>(random());
    } else {
      // A small table whose links stay inside it, with loops, shared
      // chains and records over the registers now and then.
      const std::uint8_t fills[] = {0x00, 0x01, static_cast<std::uint8_t>(random())};
      vm->memory.fill(fills[random() % 3]);
      if (random() % 4 == 0) table.base = static_cast<std::uint16_t>(random() % 0x40);
      const std::uint16_t objects = static_cast<std::uint16_t>(2 + random() % 60);
      static constexpr std::uint8_t kKinds[] = {0x00, 0x01, 0x02, 0x10, 0x31, 0x04, 0x80};
      for (std::uint16_t n = 0; n < objects; ++n) {
        const auto record = static_cast<std::uint16_t>(table.base + 14 * n);
        vm->memory[static_cast<std::uint16_t>(record + 5)] = random() % 8 == 0 ? 0x01 : 0x00;
        vm->memory[static_cast<std::uint16_t>(record + 6)] = kKinds[random() % std::size(kKinds)];
        vm->Write16(static_cast<std::uint16_t>(record + 8), random() % 4 == 0 ? 0 : random() % objects);
      }
      if (random() % 8 != 0) first = static_cast<std::uint16_t>(random() % (objects + 2) | (random() % 2) << 15);
    }
    vm->SetRegWord(0, first);
    vm->SetReg(kA0, static_cast<std::uint32_t>(random()));
    vm->ccr = static_cast<std::uint8_t>(random());

    *reference = *vm;
    FindReachableObject(*vm, table);
    ASSERT_TRUE(reference::FindReachableObject(*reference, table, kRandomSteps)) << "seed " << seed;
    EXPECT_EQ(Difference(*vm, *reference), "") << "seed " << seed;
  }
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
