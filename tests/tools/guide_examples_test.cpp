// The worked examples of the authors' guide, taken from the guide itself:
// its dictionary and its object table assembled with GNU as, laid into
// memory, and the services run on them, with the results the guide states.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/vm.h"
#include "services/dictionary_matcher.h"
#include "services/object_services.h"
#include "support/temp_directory.h"

namespace vexal {
namespace {

constexpr unsigned kD0 = 0, kD1 = 1, kD2 = 2, kD4 = 4, kD6 = 6;
constexpr unsigned kA0 = 8, kA1 = 9, kA2 = 10, kA3 = 11, kA5 = 13, kA6 = 14;
constexpr std::uint16_t kBase = 0x1000;

// The first asm block after `lead` in the guide (its fence may name a file).
std::string GuideBlock(const std::string& lead) {
  std::ifstream in(VEXAL_AUTHORING_GUIDE, std::ios::binary);
  const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t at = guide.find(lead);
  if (at == std::string::npos) return {};
  const std::size_t fence = guide.find("```asm", at);
  if (fence == std::string::npos) return {};
  const std::size_t start = guide.find('\n', fence) + 1;
  const std::size_t end = guide.find("\n```\n", start);
  return guide.substr(start, end + 1 - start);
}

// The block assembled at kBase into `vm`; its labels and their addresses.
std::map<std::string, std::uint16_t> Assemble(const std::string& source, cpu::Vm& vm) {
  const test::TempDirectory dir;
  dir.Write("block.s", source);
  const std::string command = "cd '" + dir.path().string() +
                              "' && m68k-linux-gnu-as -m68000 -o block.o block.s 2>err.txt"
                              " && m68k-linux-gnu-ld -Ttext=0x1000 -o block.elf block.o 2>>err.txt"
                              " && m68k-linux-gnu-objcopy -O binary block.elf block.bin"
                              " && m68k-linux-gnu-nm block.elf > block.sym";
  EXPECT_EQ(std::system(command.c_str()), 0) << dir.Read("err.txt");
  const std::string bytes = dir.Read("block.bin");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    vm.Write8(static_cast<std::uint16_t>(kBase + i), static_cast<std::uint8_t>(bytes[i]));
  }
  std::map<std::string, std::uint16_t> labels;
  std::istringstream symbols(dir.Read("block.sym"));
  for (std::string line; std::getline(symbols, line);) {
    std::istringstream words(line);
    std::string address, kind, name;
    // "ADDRESS KIND NAME"; an undefined symbol has no address.
    if (words >> address >> kind >> name) labels[name] = static_cast<std::uint16_t>(std::stoul(address, nullptr, 16));
  }
  return labels;
}

// The tables of a MATCH_WORDS call: where the assembled block has them.
struct MatchTables {
  std::uint16_t dictionary, first_section, synonyms, filter_strings, required;
};

constexpr std::uint16_t kInput = 0x2000, kList = 0x3000;

// MATCH_WORDS on `typed` (at kInput) with `tables`; its records, from kList.
std::vector<std::pair<std::uint16_t, std::uint16_t>> MatchTyped(cpu::Vm& vm, const std::string& typed,
                                                                const MatchTables& tables) {
  for (std::size_t i = 0; i < typed.size(); ++i) vm.Write8(static_cast<std::uint16_t>(kInput + i), typed[i]);
  vm.SetRegWord(kA6, kInput);
  vm.SetRegWord(kA3, tables.dictionary);
  vm.SetRegWord(kA2, kList);
  vm.SetRegWord(kD6, tables.first_section);
  vm.SetRegByte(kD2, 0);
  vm.SetRegWord(kA5, tables.synonyms);
  vm.SetRegWord(kA0, tables.filter_strings);
  vm.SetRegWord(kA1, tables.required);
  services::MatchWords(vm);
  std::vector<std::pair<std::uint16_t, std::uint16_t>> records;
  for (std::uint16_t r = kList; r != vm.RegWord(kA2) && records.size() < 10; r = static_cast<std::uint16_t>(r + 4)) {
    records.emplace_back(vm.Read16(r), vm.Read16(static_cast<std::uint16_t>(r + 2)));
  }
  return records;
}

TEST(GuideExamples, TheDictionaryMatchesAsTheGuideSays) {
  const std::string block = GuideBlock("A worked example, with D6.w = 4");
  ASSERT_NE(block, "");
  struct Case {
    const char* typed;
    std::uint8_t place;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> records;
    std::uint16_t moved, d0, d1;
  };
  const Case cases[] = {
      {"pick up lamp", 2, {{4, 1}}, 7, 0, 0}, {"lamp", 2, {{5, 0}}, 1, 0, 0},
      {"Lamp's", 2, {{5, 0}}, 1, 0x0273, 0},  {"lamps", 2, {}, 1, 0, 0},
      {"lam", 2, {}, 1, 0, 0},                {"sea", 2, {{6, 0}}, 1, 0, 0},
      {"sea", 3, {}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    cpu::Vm vm;
    const auto labels = Assemble(block, vm);
    ASSERT_TRUE(labels.contains("dictionary") && labels.contains("filter_strings") && labels.contains("required"));
    vm.Write16(labels.at("required"), c.place);
    const auto records = MatchTyped(
        vm, c.typed, {labels.at("dictionary"), 4, 0x4000, labels.at("filter_strings"), labels.at("required")});
    EXPECT_EQ(records, c.records) << c.typed;
    EXPECT_EQ(vm.RegWord(kA6) - kInput, c.moved) << c.typed;
    EXPECT_EQ(vm.RegWord(kD0), c.d0) << c.typed;
    EXPECT_EQ(vm.RegWord(kD1), c.d1) << c.typed;
  }
}

// The tutorial's dictionary and synonym table, cut from its program: a
// synonym leads to its verb's section as well as its entry (a `|` between
// the fields would have made the rest of the line a comment, and the
// section 0, which the tutorial's own dispatch does not look at).
TEST(GuideExamples, TheTutorialsSynonymsLeadToTheirVerbs) {
  const std::string program = GuideBlock("Save this as `cellar/cellar.s`:");
  const std::size_t from = program.find("    .macro  entry");
  const std::size_t to = program.find("lit:");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
  const std::string tables = program.substr(from, to - from);
  struct Case {
    const char* typed;
    std::pair<std::uint16_t, std::uint16_t> record;
  };
  for (const Case& c : {Case{"l", {12, 0}}, Case{"light lamp", {12, 1}}, Case{"look", {12, 0}}}) {
    cpu::Vm vm;
    const auto labels = Assemble(tables, vm);
    ASSERT_TRUE(labels.contains("dictionary") && labels.contains("synonyms") && labels.contains("no_filters"));
    const auto records = MatchTyped(
        vm, c.typed, {labels.at("dictionary"), 11, labels.at("synonyms"), labels.at("no_filters"), labels.at("no_values")});
    EXPECT_EQ(records, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{c.record})) << c.typed;
  }
}

TEST(GuideExamples, TheObjectTableAnswersAsTheGuideSays) {
  const std::string block = GuideBlock("A worked example: a lamp");
  ASSERT_NE(block, "");
  cpu::Vm vm;
  const auto labels = Assemble(block, vm);
  ASSERT_TRUE(labels.contains("objects"));
  const services::ObjectTableState table{labels.at("objects")};

  vm.SetRegWord(kD0, 1);
  services::FindReachableObject(vm, table);
  EXPECT_TRUE(vm.ccr & cpu::ccr::Z);
  EXPECT_EQ(vm.RegWord(kD0), 1);

  vm.SetRegWord(kD2, 2);
  vm.SetRegWord(kD4, 0);
  services::ScanObjectsDown(vm, table);
  EXPECT_TRUE(vm.ccr & cpu::ccr::C);
  EXPECT_EQ(vm.RegWord(kD2), 1);

  vm.Write8(static_cast<std::uint16_t>(table.base + 14 + 6), 0);  // the chest shut
  vm.SetRegWord(kD0, 1);
  services::FindReachableObject(vm, table);
  EXPECT_FALSE(vm.ccr & cpu::ccr::Z);
  EXPECT_EQ(vm.RegWord(kD0), 1);
}

}  // namespace
}  // namespace vexal
